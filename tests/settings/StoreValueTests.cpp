// Typed values through the store: their texts in the file, defaults, types and round trips.
#include "settings/DateTexts.h"
#include "settings/XMLIniFiles.h"
#include "tests/settings/SettingsFixture.h"

#include <functional>
#include <limits>

namespace {

using namespace XMLIniFiles;

using TStoreValueTest = TSettingsFileTest;

// German formats: comma decimals and DD.MM.YYYY dates, as the expected texts show. Each writer
// must produce exactly its text with Type marks 1 to 11, and GetNodeType must report the matching
// type.
TEST_F(TStoreValueTest, EachWriterStoresItsTextAndTypeMark) {
  const TFormatsScope Formats(GermanFormats());
  std::vector<std::uint8_t> Bytes;
  // Seventeen bytes, 0x00 to 0x10, so the line break after the sixteenth appears in the file as
  // &#13; followed by a literal newline.
  for (std::uint8_t B = 0; B <= 0x10; ++B) Bytes.push_back(B);
  TXMLIniFile Ini(FileName);
  Ini.WriteBinaryData(L"Bin", Bytes);
  Ini.WriteBool(L"Bool", true);
  Ini.WriteCurrency(L"Cur", Currency::FromScaled(-12345));
  // The half day of time is dropped: the expected Date text holds only the day.
  Ini.WriteDate(L"Date", EncodeDate(2023, 12, 24) + 0.5);
  Ini.WriteDateTime(L"DateTime", EncodeDate(2023, 12, 24) + 0.5);
  Ini.WriteExpandString(L"Expand", L"%WINDIR%\\x");
  // 0.1 + 0.2 is not exactly 0.3 as a double, but fifteen significant digits print it as 0,3.
  Ini.WriteFloat(L"Float", 0.1 + 0.2);
  Ini.WriteInt64(L"Int64", std::numeric_limits<std::int64_t>::min());
  Ini.WriteInteger(L"Int", -5);
  // EncodeStringValue turns & into &amp; and so on, then the XML writer escapes each & again,
  // which gives &amp;amp; in the file.
  Ini.WriteString(L"Str", L"a&b \"<>\"");
  // 0.75 of a day is 18:00:00.
  Ini.WriteTime(L"Time", 0.75);
  struct TCase {
    const wchar_t* Tag;
    TXMLNodeType Type;
    std::string Element;
  };
  const TCase Cases[] = {
      {L"Bin", xdtBinary, "<Bin Type=\"1\">00,01,02,03,04,05,06,07,08,09,0A,0B,0C,0D,0E,0F,&#13;\n10</Bin>"},
      {L"Bool", xdtBool, "<Bool Type=\"2\">-1</Bool>"},
      {L"Cur", xdtCurrency, "<Cur Type=\"3\">-1,2345</Cur>"},
      {L"Date", xdtDate, "<Date Type=\"4\">24.12.2023</Date>"},
      {L"DateTime", xdtDateTime, "<DateTime Type=\"5\">24.12.2023 12:00:00</DateTime>"},
      {L"Expand", xdtExpandString, "<Expand Type=\"6\">%WINDIR%\\x</Expand>"},
      {L"Float", xdtFloat, "<Float Type=\"7\">0,3</Float>"},
      {L"Int64", xdtInt64, "<Int64 Type=\"8\">-9223372036854775808</Int64>"},
      {L"Int", xdtInteger, "<Int Type=\"9\">-5</Int>"},
      {L"Str", xdtString, "<Str Type=\"10\">a&amp;amp;b &amp;quot;&amp;lt;&amp;gt;&amp;quot;</Str>"},
      {L"Time", xdtTime, "<Time Type=\"11\">18:00:00</Time>"},
  };
  // Saved first so the file bytes can be searched, while the same Ini still answers GetNodeType.
  Ini.UpdateFile();
  const std::string Saved = FileBytes();
  for (const auto& Case : Cases) {
    EXPECT_EQ(Ini.GetNodeType(Case.Tag), Case.Type) << Case.Element;
    // The search includes a leading tab and a trailing newline, so each value must sit on a line
    // of its own with that indentation.
    EXPECT_NE(Saved.find("\t" + Case.Element + "\n"), std::string::npos) << Case.Element << "\nin\n" << Saved;
  }
  // A missing tag gives xdtUnknown rather than an error.
  EXPECT_EQ(Ini.GetNodeType(L"Missing"), xdtUnknown);
}

TEST_F(TStoreValueTest, EveryValueReadsBackFromTheFile) {
  for (const auto& Formats : {GermanFormats(), EnglishFormats()}) {
    const TFormatsScope Scope(Formats);
    const std::vector<std::uint8_t> Bytes = {0, 0x7F, 0x80, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // 2024-02-29 at 13:14:15; the fraction is 47655 / 86400, about 0.55156.
    const double When = EncodeDate(2024, 2, 29) + (13 * 3600 + 14 * 60 + 15) / 86400.0;
    // The largest currency, 922337203685477.5807.
    const Currency Money = Currency::FromScaled(std::numeric_limits<std::int64_t>::max());
    {
      // Scoped so this writer is gone before the read, and the reader below sees only what
      // UpdateFile wrote.
      TXMLIniFile Ini(FileName);
      ASSERT_TRUE(Ini.OpenNode(L"/Values", true));
      Ini.WriteBinaryData(L"Bin", Bytes);
      Ini.WriteBool(L"Bool", false);
      Ini.WriteCurrency(L"Cur", Money);
      Ini.WriteDate(L"Date", When);
      Ini.WriteDateTime(L"DateTime", When);
      Ini.WriteFloat(L"Float", -6.02214076E23);
      Ini.WriteInt64(L"Int64", std::numeric_limits<std::int64_t>::max());
      Ini.WriteInteger(L"Int", std::numeric_limits<std::int32_t>::min());
      Ini.WriteTime(L"Time", When);
      Ini.UpdateFile();
    }
    TXMLIniFile Ini(FileName);
    ASSERT_TRUE(Ini.OpenNode(L"/Values", false));
    // Starts non-empty so the test shows that the read replaces the contents rather than
    // appending.
    std::vector<std::uint8_t> Read = {9, 9};
    Ini.ReadBinaryData(L"Bin", Read);
    EXPECT_EQ(Read, Bytes);
    EXPECT_FALSE(Ini.ReadBool(L"Bool", true));
    EXPECT_EQ(Ini.ReadCurrency(L"Cur", Currency()), Money);
    // Only the day comes back, because WriteDate dropped the time. The next test shows the readers
    // themselves keep whatever the text holds.
    EXPECT_EQ(Ini.ReadDate(L"Date", 0), EncodeDate(2024, 2, 29));
    EXPECT_NEAR(Ini.ReadDateTime(L"DateTime", 0), When, 1E-9);
    // WriteTime kept only the time of day, about 0.55156.
    EXPECT_NEAR(Ini.ReadTime(L"Time", 0), When - EncodeDate(2024, 2, 29), 1E-9);
    // Exact comparison: nine significant digits survive the fifteen-digit text unchanged.
    EXPECT_EQ(Ini.ReadFloat(L"Float", 0), -6.02214076E23);
    EXPECT_EQ(Ini.ReadInt64(L"Int64", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Ini.ReadInteger(L"Int", 0), std::numeric_limits<std::int32_t>::min());
  }
}

// The three date readers are one: each returns whatever the text holds, date and time alike.
TEST_F(TStoreValueTest, DateReadersKeepEveryPartTheTextHolds) {
  const TFormatsScope Formats(GermanFormats());
  PutFileBytes(Declaration +
               "<root><Both Type=\"5\">24.12.2023 13:45:30</Both><Day Type=\"4\">24.12.2023</Day>"
               "<Clock Type=\"11\">13:45:30</Clock></root>\n");
  const double Day = EncodeDate(2023, 12, 24);
  // 49530 / 86400, about 0.57326 of a day.
  const double Clock = (13 * 3600 + 45 * 60 + 30) / 86400.0;
  using TReader = double (TXMLIniFile::*)(const std::wstring&, double, const TXMLNodeRef&) const;
  struct TCase {
    const char* Reader;
    TReader Read;
    const wchar_t* Tag;
    double Value;
  };
  // The last two rows are the telling ones: ReadTime on a date-only text returns the whole day
  // serial, and ReadDate on a time-only text returns just the fraction.
  const TCase Cases[] = {
      {"ReadDate", &TXMLIniFile::ReadDate, L"Both", Day + Clock},
      {"ReadTime", &TXMLIniFile::ReadTime, L"Both", Day + Clock},
      {"ReadDateTime", &TXMLIniFile::ReadDateTime, L"Both", Day + Clock},
      {"ReadTime", &TXMLIniFile::ReadTime, L"Day", Day},
      {"ReadDate", &TXMLIniFile::ReadDate, L"Clock", Clock},
  };
  TXMLIniFile Ini(FileName);
  for (const auto& Case : Cases)
    EXPECT_NEAR((Ini.*Case.Read)(Case.Tag, -1, nullptr), Case.Value, 1E-9) << Case.Reader << " of " << Case.Tag;
}

// A text too large for its type is a text that does not convert: a caller that catches the
// conversion error catches that too.
TEST_F(TStoreValueTest, ARangeErrorIsCaughtAsAConversionError) {
  // 2147483648 is one above the 32-bit maximum, 1E400 exceeds the double range, and 1E20 is above
  // the currency maximum of about 9.22E14.
  PutFileBytes(Declaration + "<root><Big Type=\"9\">2147483648</Big><Huge>1E400</Huge><Rich>1E20</Rich></root>\n");
  TXMLIniFile Ini(FileName);
  const std::function<void()> Reads[] = {[&] { Ini.ReadInteger(L"Big", 0); }, [&] { Ini.ReadFloat(L"Huge", 0); },
                                         [&] { Ini.ReadCurrency(L"Rich", Currency()); }};
  for (std::size_t K = 0; K < std::size(Reads); ++K) {
    try {
      Reads[K]();
      ADD_FAILURE() << "read " << K << " took the text";
    } catch (const TConversionError& Error) {
      // Caught through the base class, then the dynamic type must be TRangeError. A read that
      // returns at all fails the case.
      EXPECT_NE(dynamic_cast<const TRangeError*>(&Error), nullptr) << "read " << K << ": " << Error.what();
    }
  }
}

TEST_F(TStoreValueTest, MissingValuesGiveTheDefaultAndCreateNothing) {
  TXMLIniFile Ini(FileName);
  std::vector<std::uint8_t> Bytes = {1, 2};
  // A missing binary value clears the buffer instead of leaving {1, 2}.
  Ini.ReadBinaryData(L"V", Bytes);
  EXPECT_TRUE(Bytes.empty());
  EXPECT_EQ(Ini.ReadInteger(L"V", 42), 42);
  EXPECT_EQ(Ini.ReadInt64(L"V", -1), -1);
  EXPECT_TRUE(Ini.ReadBool(L"V", true));
  EXPECT_EQ(Ini.ReadFloat(L"V", 2.5), 2.5);
  EXPECT_EQ(Ini.ReadCurrency(L"V", Currency::FromScaled(7)), Currency::FromScaled(7));
  EXPECT_EQ(Ini.ReadDateTime(L"V", 3.5), 3.5);
  EXPECT_EQ(Ini.ReadString(L"V", L"d"), L"d");
  // Compared with another missing read rather than a literal, so this line does not depend on the
  // environment. The default is expanded, as shown in ExpandStringsReadWithTheEnvironment.
  EXPECT_EQ(Ini.ReadExpandString(L"V", L"%WINDIR%"), Ini.ReadExpandString(L"W", L"%WINDIR%"));
  // Reads must not create elements or mark the document modified.
  EXPECT_FALSE(Ini.HasChildNodes());
  EXPECT_FALSE(Ini.XMLDocument()->Modified());
}

TEST_F(TStoreValueTest, ASecondWriteReplacesTheTextInTheSameElement) {
  TXMLIniFile Ini(FileName);
  Ini.WriteInteger(L"Left", 100);
  // A write of another type reuses the element: still one Left, now with the string mark, and its
  // text "x" no longer reads as an integer.
  Ini.WriteString(L"Left", L"x");
  std::vector<std::wstring> Names;
  Ini.GetNodeNames(Names);
  EXPECT_EQ(std::count(Names.begin(), Names.end(), L"Left"), 1);
  EXPECT_EQ(Ini.GetNodeType(L"Left"), xdtString);
  EXPECT_THROW(Ini.ReadInteger(L"Left", 0), TConversionError);
}

TEST_F(TStoreValueTest, StringsComeBackUnchangedThroughTheFile) {
  // Covers texts that look like the escapes themselves, CR alone, whitespace-only and padded
  // values, the CDATA end marker, a character outside the Basic Multilingual Plane, and the empty
  // string.
  const std::wstring Values[] = {L"&<>\"",
                                 L"a&b",
                                 L"&amp;",
                                 L"&GT;",
                                 L"line1\r\nline2\ttab",
                                 L"\r",
                                 L" ",
                                 L"\n\n",
                                 L"  lead and trail  ",
                                 L"]]>",
                                 L"\u00fc\u20ac\U0001F600",
                                 L""};
  {
    TXMLIniFile Ini(FileName);
    for (std::size_t I = 0; I < std::size(Values); ++I) Ini.WriteString(L"S" + std::to_wstring(I), Values[I]);
    Ini.WriteExpandString(L"E", L"\r\n%NO_SUCH_VARIABLE_HERE%\t");
    Ini.UpdateFile();
  }
  // The store's entity encoding plus XML escaping, as in EachWriterStoresItsTextAndTypeMark.
  EXPECT_NE(FileBytes().find("a&amp;amp;b"), std::string::npos);
  TXMLIniFile Ini(FileName);
  for (std::size_t I = 0; I < std::size(Values); ++I)
    EXPECT_EQ(Ini.ReadString(L"S" + std::to_wstring(I), L"missing"), Values[I]) << I;
  // An unresolved reference stays as written, and the surrounding CR, LF and tab survive.
  EXPECT_EQ(Ini.ReadExpandString(L"E", L""), L"\r\n%NO_SUCH_VARIABLE_HERE%\t");
}

TEST_F(TStoreValueTest, CharactersXMLCannotCarryAreRefusedAtTheWrite) {
  TXMLIniFile Ini(FileName);
  // A control character, NUL, a lone high surrogate, a lone low surrogate and U+FFFE, none of
  // which XML 1.0 text can hold.
  for (const std::wstring& Bad : {std::wstring(L"a\x01"), std::wstring(1, L'\0'), std::wstring(L"\xD800x"),
                                  std::wstring(L"x\xDC00"), std::wstring(L"\xFFFE")}) {
    EXPECT_THROW(Ini.WriteString(L"S", Bad), TConversionError);
    EXPECT_THROW(Ini.WriteExpandString(L"S", Bad), TConversionError);
  }
  // Each refusal happens before any element is created, so the saved file stays a bare root.
  EXPECT_FALSE(Ini.HasChildNodes());
  Ini.UpdateFile();
  EXPECT_EQ(FileBytes(), Declaration + "<root/>\n");
}

TEST_F(TStoreValueTest, ExpandStringsReadWithTheEnvironment) {
  wchar_t Windows[MAX_PATH] = {};
  // GetEnvironmentVariableW returns 0 when the variable is unset; the test stops there instead of
  // comparing against an empty path.
  ASSERT_GT(GetEnvironmentVariableW(L"WINDIR", Windows, MAX_PATH), 0u);
  TXMLIniFile Ini(FileName);
  Ini.WriteExpandString(L"P", L"%WINDIR%\\x");
  EXPECT_EQ(Ini.ReadExpandString(L"P", L""), std::wstring(Windows) + L"\\x");
  // ReadString returns the stored text with the reference unexpanded.
  EXPECT_EQ(Ini.ReadString(L"P", L""), L"%WINDIR%\\x");
  EXPECT_EQ(Ini.ReadExpandString(L"Missing", L"%WINDIR%"), Windows) << "the default is expanded too";
}

TEST_F(TStoreValueTest, HandEditedTextsParseOrRaiseTheConversionError) {
  // Hand-edited texts with no Type marks: a $ hex prefix, a mixed-case word, a word with a leading
  // space, an empty element, a number beyond 32 bits, a section, an entity-like text, a mark of
  // 265, a three-digit byte item and junk.
  PutFileBytes(Declaration +
               "<root><Hex>$7fffffff</Hex><Word>tRuE</Word><Bad> True</Bad><Empty/><Big>99999999999</Big>"
               "<Sec><A>1</A></Sec><Ent>&amp;GT;</Ent><NoType>1</NoType><Wide Type=\"265\">x</Wide>"
               "<Bytes>1ff</Bytes><Junk>zz</Junk></root>\n");
  TXMLIniFile Ini(FileName);
  EXPECT_EQ(Ini.ReadInteger(L"Hex", 0), 0x7FFFFFFF);
  EXPECT_TRUE(Ini.ReadBool(L"Word", false));
  // The XML parser turns &amp;GT; into &GT;, and the store then decodes that without regard to
  // case, giving >.
  EXPECT_EQ(Ini.ReadString(L"Ent", L""), L">");
  // An empty element gives the empty string, not the default.
  EXPECT_EQ(Ini.ReadString(L"Empty", L"-"), L"");
  EXPECT_EQ(Ini.ReadInt64(L"Big", 0), 99999999999);
  // The text ReadInt64 took is too large for 32 bits, so ReadInteger raises the range error.
  EXPECT_THROW(Ini.ReadInteger(L"Big", 0), TRangeError);
  // 265 = 256 + 9, and only the low byte 9 counts.
  EXPECT_EQ(Ini.GetNodeType(L"Wide"), static_cast<TXMLNodeType>(9)) << "the low byte of the mark";
  // A missing element gives xdtUnknown, but an element with no Type attribute raises an error.
  EXPECT_THROW(Ini.GetNodeType(L"NoType"), TConversionError);
  std::vector<std::uint8_t> Bytes;
  Ini.ReadBinaryData(L"Bytes", Bytes);
  // A three-digit item still gives a single byte, 0xFF, rather than an error.
  EXPECT_EQ(Bytes, std::vector<std::uint8_t>{0xFF});
  EXPECT_THROW(Ini.ReadBinaryData(L"Junk", Bytes), TConversionError);
  EXPECT_THROW(Ini.ReadBool(L"Bad", false), TConversionError);

  using TReader = void (*)(const TXMLIniFile&, const std::wstring&);
  // Captureless lambdas convert to plain function pointers, so one array can hold all eight
  // readers.
  const TReader Readers[] = {
      [](const TXMLIniFile& I, const std::wstring& T) { I.ReadInteger(T, 0); },
      [](const TXMLIniFile& I, const std::wstring& T) { I.ReadInt64(T, 0); },
      [](const TXMLIniFile& I, const std::wstring& T) { I.ReadBool(T, false); },
      [](const TXMLIniFile& I, const std::wstring& T) { I.ReadFloat(T, 0); },
      [](const TXMLIniFile& I, const std::wstring& T) { I.ReadCurrency(T, Currency()); },
      [](const TXMLIniFile& I, const std::wstring& T) { I.ReadDateTime(T, 0); },
      [](const TXMLIniFile& I, const std::wstring& T) { I.ReadDate(T, 0); },
      [](const TXMLIniFile& I, const std::wstring& T) { I.ReadTime(T, 0); },
  };
  // Every numeric and date reader must refuse both junk and an empty text with a message that
  // names the value as Value "Tag". On a section it must raise TDocumentError instead.
  for (std::size_t K = 0; K < std::size(Readers); ++K) {
    for (const wchar_t* Tag : {L"Junk", L"Empty"}) {
      try {
        Readers[K](Ini, Tag);
        ADD_FAILURE() << "reader " << K << " took " << Tag;
      } catch (const TConversionError& Error) {
        // Widens nothing and narrows each wchar_t to a char, which is enough for these ASCII tags.
        EXPECT_NE(std::string(Error.what()).find("Value \"" + std::string(Tag, Tag + wcslen(Tag)) + "\""),
                  std::string::npos)
            << Error.what();
      }
    }
    EXPECT_THROW(Readers[K](Ini, L"Sec"), TDocumentError) << "reader " << K << " on a section";
  }
}

TEST_F(TStoreValueTest, AValueWriteNeverReplacesASection) {
  TXMLIniFile Ini(FileName);
  ASSERT_TRUE(Ini.OpenNode(L"/Sec/Inner", true));
  // Returns to the root, where Sec is a section holding Inner.
  ASSERT_TRUE(Ini.OpenNode(L"/", false));
  // Writing a value under a section's name is refused, and the section and its child stay intact.
  EXPECT_THROW(Ini.WriteInteger(L"Sec", 1), TDocumentError);
  EXPECT_TRUE(Ini.NodeExists(L"/Sec/Inner"));
}

}  // namespace
