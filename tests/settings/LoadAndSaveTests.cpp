// Loading files good and bad, rewriting them byte for byte, and replacing them safely.
#include "common/WinHandle.h"
#include "settings/XMLIniFiles.h"
#include "settings/XMLWriter.h"
#include "tests/settings/SettingsFixture.h"

#include <memory>

namespace {

using namespace XMLIniFiles;

using TLoadAndSaveTest = TSettingsFileTest;

// Writes a byte-order mark and then each 16-bit unit as two bytes in the chosen order. A character
// beyond U+FFFF is already a surrogate pair in the wide string, so each half goes through as one
// unit.
std::string Utf16File(const std::wstring& Text, bool BigEndian = false) {
  std::string Bytes = BigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (wchar_t C : Text) {
    const char Low = static_cast<char>(C & 0xFF), High = static_cast<char>(C >> 8);
    Bytes += BigEndian ? High : Low;
    Bytes += BigEndian ? Low : High;
  }
  return Bytes;
}

// Reserves the whole length first so the loop does not reallocate on large counts such as the
// 100,000-deep nesting.
std::string Repeated(const std::string& Piece, std::size_t Count) {
  std::string Text;
  Text.reserve(Piece.size() * Count);
  for (std::size_t I = 0; I < Count; ++I) Text += Piece;
  return Text;
}

// Attributes a<From> to a<To - 1>.
std::string Attributes(int From, int To) {
  std::string Text;
  for (int I = From; I < To; ++I) Text += " a" + std::to_string(I) + "=\"1\"";
  return Text;
}

// Each file that fails to load must throw and stay byte for byte as it was, with no other file
// left in the folder. A file that is not well-formed throws TMalformedDocumentError naming the
// file, while an unsupported encoding throws a plain TDocumentError. A loading file must read A as
// 5.
TEST_F(TLoadAndSaveTest, BadFilesRaiseTheDocumentErrorAndAreLeftAlone) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    bool Loads;
    bool Damaged = true;  // when it does not load: not well-formed, rather than unreadable here
  };
  // Entity declarations, nesting 100,000 deep and character references past 32 bits are refused,
  // and repeated attributes are caught both within 17 attributes and as the 17th. The same
  // attribute names on different elements are no repeat, even beside a root with 300 attributes.
  const TCase Cases[] = {
      {"empty file", "", false},
      {"byte-order mark only", "\xEF\xBB\xBF", false},
      {"garbage", std::string("\x00\x01\x02 garbage <<>>", 17), false},
      {"truncated", Declaration + "<root><Window><Left Type=\"9\">1", false},
      {"invalid UTF-8", Declaration + "<root><S>\xC3\x28</S></root>", false},
      {"text only", "just words", false},
      {"two document elements", "<root/><root/>", false},
      {"DTD with entities", "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY a \"aaaaaaaa\">]><root>&a;</root>", false},
      {"nesting 100,000 deep", Repeated("<a>", 100000) + Repeated("</a>", 100000), false},
      {"undefined entity", "<root>&nbsp;</root>", false},
      {"control character", "<root>\x01</root>", false},
      {"a hexadecimal reference past 32 bits", "<root>&#x100000041;</root>", false},
      {"a decimal reference past 32 bits", "<root>&#4294967361;</root>", false},
      {"mismatched end tag", "<root><a></b></root>", false},
      {"repeated attribute", "<root a=\"1\" a=\"2\"/>", false},
      {"17 attributes and a repeat", "<root" + Attributes(0, 17) + " a3=\"2\"/>", false},
      {"a repeat as the 17th attribute", "<root" + Attributes(0, 16) + " a0=\"2\"/>", false},
      {"wide tags of the same names",
       "<root" + Attributes(0, 300) + "><B" + Attributes(0, 20) + "/><A" + Attributes(0, 20) + ">5</A></root>", true},
      {"unsupported encoding", "<?xml version=\"1.0\" encoding=\"shift_jis\"?><root/>", false, false},
      {"lone surrogate in UTF-16", Utf16File(L"<root>\xD800</root>"), false},
      {"UTF-16 with byte-order mark", Utf16File(L"<?xml version=\"1.0\" encoding=\"utf-16\"?><root><A>5</A></root>"),
       true},
      {"UTF-16 big-endian", Utf16File(L"<root><A>5</A></root>", true), true},
      {"ISO-8859-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root><A>5</A>\xE9</root>", true},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF<root><A>5</A></root>", true},
      {"50 MB", "<root><A>5</A><Big>" + std::string(50 << 20, 'x') + "</Big></root>", true},
  };
  for (const auto& Case : Cases) {
    PutFileBytes(Case.Bytes);
    std::unique_ptr<TXMLIniFile> Ini;
    if (Case.Loads) {
      ASSERT_NO_THROW(Ini = std::make_unique<TXMLIniFile>(FileName)) << Case.Name;
      EXPECT_EQ(Ini->ReadInteger(L"A", 0), 5) << Case.Name;
    } else {
      try {
        Ini = std::make_unique<TXMLIniFile>(FileName);
        ADD_FAILURE() << Case.Name << " loaded";
      } catch (const TMalformedDocumentError& Error) {
        EXPECT_TRUE(Case.Damaged) << Case.Name << " was taken for damaged: " << Error.what();
        // The message must name the file.
        EXPECT_NE(std::string(Error.what()).find("Settings.xml"), std::string::npos)
            << Case.Name << ": " << Error.what();
      } catch (const TDocumentError& Error) {
        EXPECT_FALSE(Case.Damaged) << Case.Name << " was not taken for damaged: " << Error.what();
      }
    }
    Ini.reset();
    // EXPECT_TRUE reports a mismatch without printing the bytes, which can be 50 MB here.
    EXPECT_TRUE(FileBytes() == Case.Bytes) << Case.Name << " was rewritten";
    EXPECT_EQ(FolderEntries(), std::vector<std::wstring>{L"Settings.xml"}) << Case.Name;
  }
}

// CR LF and a lone CR each read as LF in text. A name beyond ASCII must match in its end tag, a
// character beyond U+FFFF reads as a surrogate pair, and ISO-8859-1 and UTF-16 bytes are decoded
// into the same wide text.
TEST_F(TLoadAndSaveTest, LineEndsAndCharactersBeyondAsciiReadAsWritten) {
  const struct {
    const char* Name;
    std::string Bytes;
    const wchar_t* Tag;
    std::wstring Expected;
  } Cases[] = {
      {"CR LF and a lone CR", Declaration + "<root>\r\n<S Type=\"10\">a\r\nb\rc</S>\r\n</root>\r\n", L"S", L"a\nb\nc"},
      {"CR LF after a byte-order mark", "\xEF\xBB\xBF<root><S Type=\"10\">\r\n</S></root>", L"S", L"\n"},
      {"a name beyond ASCII, in its end tag too",
       "<root><Gr\xC3\xB6\xC3\x9F\x65 Type=\"10\">x</Gr\xC3\xB6\xC3\x9F\x65></root>", L"Gr\u00f6\u00dfe", L"x"},
      {"a character beyond U+FFFF", "<root><S Type=\"10\">\xF0\x9F\x98\x80!</S></root>", L"S", L"\U0001F600!"},
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root><S Type=\"10\">caf\xE9</S></root>", L"S",
       L"caf\u00e9"},
      {"UTF-16 with a name beyond ASCII",
       Utf16File(L"<root><\u00c9t\u00e9 Type=\"10\">\u20ac\r\n</\u00c9t\u00e9></root>"), L"\u00c9t\u00e9", L"\u20ac\n"},
  };
  for (const auto& Case : Cases) {
    PutFileBytes(Case.Bytes);
    std::unique_ptr<TXMLIniFile> Ini;
    ASSERT_NO_THROW(Ini = std::make_unique<TXMLIniFile>(FileName)) << Case.Name;
    EXPECT_EQ(Ini->ReadString(Case.Tag, L"-"), Case.Expected) << Case.Name;
  }
  // In an attribute value each CR LF or lone CR becomes one space, so x, y and z come out
  // separated by single spaces.
  PutFileBytes("<root a=\"x\r\ny\rz\"/>");
  TXMLIniFile Ini(FileName);
  EXPECT_EQ(Ini.CurrentNode()->GetAttribute(L"a"), L"x y z") << "a line end in an attribute is one space";
}

// Lines end at CR LF, a lone CR or LF, and columns count UTF-16 units rather than bytes. The
// two-byte character takes one column, putting \x01 at column 2, and the character beyond U+FFFF
// takes two, putting it at column 3. A byte-order mark takes no column. Declaration errors point
// at the offending item: in version="1." the value starts at column 16, and with US-ASCII, caf
// fills columns 1 to 9 of "<root>caf", so the byte beyond ASCII is column 10.
TEST_F(TLoadAndSaveTest, AnErrorNamesTheLineAndColumnWhereItStands) {
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Position;
  } Cases[] = {
      {"a control character after a two-byte one", "<root>\r\n\xC3\xA9\x01</root>", "(line 2, column 2)"},
      {"a control character after one beyond U+FFFF", "<root>\r\xF0\x9F\x98\x80\x01</root>", "(line 2, column 3)"},
      {"a lone surrogate in UTF-16", Utf16File(L"<root>\r\n\r\n\xD800</root>"), "(line 3, column 1)"},
      {"an end tag of another name", "<root>\n<a></b></root>", "(line 2, column 7)"},
      {"a declaration without a version", "<?xml encoding=\"utf-8\"?><root/>", "(line 1, column 7)"},
      {"a declaration without anything", "<?xml?><root/>", "(line 1, column 1)"},
      {"a declaration not at the start", "\n<?xml version=\"1.0\"?><root/>", "(line 2, column 1)"},
      {"a declaration of version 1.", "<?xml version=\"1.\"?><root/>", "(line 1, column 16)"},
      {"a declaration of version 2.0", "<?xml version=\"2.0\"?><root/>", "(line 1, column 16)"},
      {"a declaration with quotes that differ", "<?xml version=\"1.0'?><root/>", "(line 1, column 19)"},
      {"a declaration with the encoding after standalone",
       "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"utf-8\"?><root/>", "(line 1, column 38)"},
      {"a declaration with no space before the encoding", "<?xml version=\"1.0\"encoding=\"utf-8\"?><root/>",
       "(line 1, column 20)"},
      {"a declaration with no space before standalone",
       "<?xml version=\"1.0\" encoding=\"utf-8\"standalone=\"yes\"?><root/>", "(line 1, column 37)"},
      {"a declaration with another item", "<?xml version=\"1.0\" lang=\"en\"?><root/>", "(line 1, column 21)"},
      {"a declaration with a malformed encoding name", "<?xml version=\"1.0\" encoding=\"utf 8\"?><root/>",
       "(line 1, column 31)"},
      {"a declaration with standalone \"true\"", "<?xml version=\"1.0\" standalone=\"true\"?><root/>",
       "(line 1, column 33)"},
      {"a UTF-8 mark with ISO-8859-1 declared", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root/>",
       "(line 1, column 31)"},
      {"a UTF-8 mark with UTF-16 declared", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?><root/>",
       "(line 1, column 31)"},
      {"a UTF-16 mark with UTF-8 declared", Utf16File(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root/>"),
       "(line 1, column 31)"},
      {"US-ASCII declared with a byte beyond it",
       "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\r\n<root>caf\xC3\xA9</root>", "(line 2, column 10)"},
  };
  for (const auto& Case : Cases) {
    PutFileBytes(Case.Bytes);
    try {
      TXMLIniFile Ini(FileName);
      ADD_FAILURE() << Case.Name << " loaded";
    } catch (const TMalformedDocumentError& Error) {
      EXPECT_NE(std::string(Error.what()).find(Case.Position), std::string::npos) << Case.Name << ": " << Error.what();
    }
  }
}

// Each file is well-formed and reads as the same tree as its plain form.
TEST_F(TLoadAndSaveTest, WellFormedFilesReadAsTheTreeTheyHold) {
  // Character references are read however many leading zeros they have, and a processing
  // instruction whose target only begins with xml is no declaration, so its encoding is ignored
  // and the text stays UTF-8. The saves match although only one form of each pair has a
  // declaration, so the declaration leaves nothing in the tree.
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Plain;
  } Cases[] = {
      {"character references with many leading zeros",
       "<root a=\"&#x0000000041;&#00000000066;\">&#00000000065;&#x000000000000000000000000000042;</root>",
       "<root a=\"AB\">AB</root>"},
      {"a processing instruction whose target begins with xml",
       "<?xml-stylesheet encoding=\"latin1\"?><root>caf\xC3\xA9</root>",
       "<?xml-stylesheet encoding=\"latin1\"?><root>caf&#xE9;</root>"},
      {"version 1.1", "<?xml version=\"1.1\"?><root><A>5</A></root>", "<root><A>5</A></root>"},
      {"every item, single quotes and spaces",
       "<?xml\tversion = '1.0'\r\n encoding = 'UTF-8'  standalone = 'no' ?><root><A>5</A></root>",
       "<root><A>5</A></root>"},
      {"standalone alone", "<?xml version=\"1.0\" standalone=\"yes\"?><root><A>5</A></root>", "<root><A>5</A></root>"},
      {"a UTF-8 mark with UTF-8 declared",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><root>\xC3\xA9</root>", "<root>&#xE9;</root>"},
      {"a UTF-16 mark with UTF-16 declared",
       Utf16File(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><root>\u00e9</root>", true), "<root>&#xE9;</root>"},
      {"US-ASCII declared", "<?xml version=\"1.0\" encoding=\"us-ascii\"?><root>x&#xE9;</root>",
       "<root>x&#xE9;</root>"},
  };
  for (const auto& Case : Cases) {
    TXMLDocument Loaded, Plain;
    ASSERT_NO_THROW(Loaded.LoadFromBytes(Case.Bytes, L"loaded")) << Case.Name;
    ASSERT_NO_THROW(Plain.LoadFromBytes(Case.Plain, L"plain")) << Case.Name;
    EXPECT_EQ(Loaded.SaveToBytes(), Plain.SaveToBytes()) << Case.Name;
  }
}

// Comments, processing instructions, CDATA, prefixed names, and escapes and references in
// attribute values all come back byte for byte when only an unchanged value is written. An empty
// element reads as an empty string, a space that is a value's whole text is kept, and &#13; stays
// a CR in both text and attributes.
TEST_F(TLoadAndSaveTest, AHandEditedFileKeepsEverythingThroughARewrite) {
  const std::string HandEdited = Declaration +
                                 "<!--written by hand-->\n"
                                 "<?app-info keep this?>\n"
                                 "<root><!-- window --><Window a=\"x &amp; &lt;y> &quot;q&quot;&#9;&#10;&#13;\">"
                                 "<Left Type=\"9\">100</Left><Note><![CDATA[<raw> & ]]></Note>"
                                 "<n:Item xmlns:n=\"urn:x\">t</n:Item><S Type=\"10\">a &amp;amp; b &gt; c&#13;</S>"
                                 "<Blank Type=\"10\"> </Blank><Empty/><?inner?></Window></root>\n";
  PutFileBytes(HandEdited);
  TXMLIniFile Ini(FileName);
  ASSERT_TRUE(Ini.OpenNode(L"/Window", false));
  EXPECT_EQ(Ini.ReadString(L"Note", L""), L"<raw> & ");
  EXPECT_EQ(Ini.ReadString(L"S", L""), L"a & b > c\r");
  EXPECT_EQ(Ini.ReadString(L"Blank", L"-"), L" ");
  EXPECT_EQ(Ini.ReadString(L"Empty", L"-"), L"");
  EXPECT_EQ(Ini.CurrentNode()->GetAttribute(L"a"), L"x & <y> \"q\"\t\n\r");
  Ini.WriteInteger(L"Left", 100);
  Ini.UpdateFile();
  EXPECT_EQ(FileBytes(), HandEdited);
}

// Whitespace-only text goes wherever it stands, also from an element that holds nothing else;
// text with anything else in it, and whitespace that is a value's whole text, stays as it was.
TEST_F(TLoadAndSaveTest, WhitespaceBetweenElementsIsDroppedOnLoad) {
  struct TCase {
    const char* Loaded;
    const char* Rewritten;
  };
  // Whitespace-only text between elements is dropped, including text written as &#32; or &#10;.
  // Text with other characters, CDATA, and a space that is a Type="10" value's whole text stay as
  // they are. An untyped element holding only a space becomes empty, and spaces beside a comment
  // go even inside a typed value. Only the last case leaves the root empty, so C gets a line break
  // before it.
  const TCase Cases[] = {
      {"<root>\n\t<A/>\n\t<B/>\n</root>", "<root><A/><B/>\t<C/>\n</root>"},
      {"<root> <!--c--> <A/> <!--d--> </root>", "<root><!--c--><A/><!--d-->\t<C/>\n</root>"},
      {"<root>&#32;<A/>&#10;</root>", "<root><A/>\t<C/>\n</root>"},
      {"<root>x <A/> y</root>", "<root>x <A/> y\t<C/>\n</root>"},
      {"<root><A/> <![CDATA[ ]]> </root>", "<root><A/><![CDATA[ ]]>\t<C/>\n</root>"},
      {"<root><A Type=\"10\"> </A>\n</root>", "<root><A Type=\"10\"> </A>\t<C/>\n</root>"},
      {"<root><A> </A></root>", "<root><A/>\t<C/>\n</root>"},
      {"<root><A Type=\"10\"> <!--c--> </A></root>", "<root><A Type=\"10\"><!--c--></A>\t<C/>\n</root>"},
      {"<root>\n\t\n</root>", "<root>\n\t<C/>\n</root>"},
  };
  for (const auto& Case : Cases) {
    PutFileBytes(Declaration + Case.Loaded + "\n");
    {
      TXMLIniFile Ini(FileName);
      ASSERT_TRUE(Ini.CreateNode(L"C")) << Case.Loaded;
      Ini.UpdateFile();
    }
    EXPECT_EQ(FileBytes(), Declaration + Case.Rewritten + "\n") << Case.Loaded;
  }
}

// Freeing a document must not take apart a section that a caller still holds.
TEST_F(TLoadAndSaveTest, AHeldSectionOutlivesItsStore) {
  // The held section has 40 values, enough for the lookup index of a large section, plus a nested
  // section. A second store with no file reads through it after the first store is destroyed.
  TXMLNodeRef Held;
  {
    TXMLIniFile Ini(FileName);
    ASSERT_TRUE(Ini.OpenNode(L"/A/B", true));
    for (int I = 0; I < 40; ++I) Ini.WriteInteger(L"V" + std::to_wstring(I), I);
    ASSERT_TRUE(Ini.OpenNode(L"/A/B/C", true));
    Ini.WriteInteger(L"Deep", 7);
    Held = Ini.ChildNodeByName(L"B", Ini.ChildNodeByName(L"A", Ini.RootNode()));
  }
  TXMLIniFile Other(L"");
  for (int I = 0; I < 40; ++I) EXPECT_EQ(Other.ReadInteger(L"V" + std::to_wstring(I), -1, Held), I);
  EXPECT_EQ(Other.ReadInteger(L"Deep", -1, Other.ChildNodeByName(L"C", Held)), 7);
}

// Destroying a store does not save. An edit made to the file after loading is not read back, and
// UpdateFile without changes leaves it alone. After a write, UpdateFile replaces the file with the
// store's own tree, dropping the outside edit, and clears Modified.
TEST_F(TLoadAndSaveTest, OnlyChangesAreSavedAndOnlyByUpdateFile) {
  {
    TXMLIniFile Ini(FileName);
    Ini.WriteInteger(L"A", 1);
  }
  EXPECT_EQ(FileBytes(), Declaration + "<root/>\n") << "destroying does not save";

  const std::string Outside = Declaration + "<root><A Type=\"9\">2</A></root>\n";
  TXMLIniFile Ini(FileName);
  PutFileBytes(Outside);
  EXPECT_EQ(Ini.ReadInteger(L"A", 0), 0);
  EXPECT_FALSE(Ini.XMLDocument()->Modified()) << "reads are no change";
  Ini.UpdateFile();
  EXPECT_EQ(FileBytes(), Outside) << "nothing to save";
  Ini.WriteInteger(L"A", 3);
  EXPECT_TRUE(Ini.XMLDocument()->Modified());
  Ini.UpdateFile();
  EXPECT_FALSE(Ini.XMLDocument()->Modified());
  EXPECT_EQ(FileBytes(), Declaration + "<root>\n\t<A Type=\"9\">3</A>\n</root>\n");
}

// A file of many times the pieces the writer hands on at once, with a value of other than ASCII
// across every boundary, comes out whole and in order, and reads back.
TEST_F(TLoadAndSaveTest, ALargeFileIsWrittenWholeAndReadsBack) {
  // 8000 values push the file past four times 64 KiB (asserted below), so the writer passes it on
  // in many pieces, and the two-byte characters in each value cross the edges between them.
  constexpr int Count = 8000;
  std::string Expected = Declaration + "<root>\n\t<S>\n";
  {
    TXMLIniFile Ini(FileName);
    ASSERT_TRUE(Ini.OpenNode(L"/S", true));
    for (int I = 0; I < Count; ++I) {
      const std::string Name = "V" + std::to_string(I);
      Ini.WriteString(std::wstring(Name.begin(), Name.end()), L"\u00e9t\u00e9 " + std::to_wstring(I));
      Expected += "\t\t<" + Name + " Type=\"10\">\xC3\xA9t\xC3\xA9 " + std::to_string(I) + "</" + Name + ">\n";
    }
    Ini.UpdateFile();
  }
  Expected += "\t</S>\n</root>\n";
  ASSERT_GT(Expected.size(), std::size_t{4} * 64 * 1024);
  EXPECT_EQ(FileBytes(), Expected);
  TXMLIniFile Again(FileName);
  ASSERT_TRUE(Again.OpenNode(L"/S", false));
  EXPECT_EQ(Again.ReadString(L"V0", L""), L"\u00e9t\u00e9 0");
  EXPECT_EQ(Again.ReadString(L"V" + std::to_wstring(Count - 1), L""), L"\u00e9t\u00e9 " + std::to_wstring(Count - 1));
}

// Every write counts as a change, so the bar's close rewrites its file even when nothing moved.
// The writer takes text a few thousand UTF-16 units at a time: a pair or an escape at each such
// edge comes out whole, and a lone surrogate, which UTF-8 cannot carry, is refused wherever it is,
// before it enters the tree.
TEST_F(TLoadAndSaveTest, LongTextsWithPairsAndEscapesAtTheWritersEdgesReadBack) {
  // The tail starts with a surrogate pair, then four characters that need escaping and three
  // whitespace characters, then 5000 two-byte characters. Lead lengths 4093 to 4097 shift each of
  // these across the 4096th unit in turn, both in text and in attributes on the root.
  const std::wstring Tail = L"\U0001F600&<>\"\r\n\t" + std::wstring(5000, L'\u00e9');
  {
    TXMLIniFile Ini(FileName);
    for (int Lead = 4093; Lead <= 4097; ++Lead) {
      Ini.WriteString(L"S" + std::to_wstring(Lead), std::wstring(Lead, L'a') + Tail);
      Ini.CurrentNode()->SetAttribute(L"A" + std::to_wstring(Lead), std::wstring(Lead, L'b') + Tail);
    }
    Ini.UpdateFile();
  }
  TXMLIniFile Ini(FileName);
  for (int Lead = 4093; Lead <= 4097; ++Lead) {
    EXPECT_EQ(Ini.ReadString(L"S" + std::to_wstring(Lead), L""), std::wstring(Lead, L'a') + Tail) << Lead;
    EXPECT_EQ(Ini.CurrentNode()->GetAttribute(L"A" + std::to_wstring(Lead)), std::wstring(Lead, L'b') + Tail) << Lead;
  }

  // A high surrogate followed by a letter, a low surrogate alone and a high surrogate at the very
  // end are each refused, both as text and as an attribute value.
  for (const std::wstring& Lone : {std::wstring(4095, L'a') + L"\xD800" + L"b", std::wstring(5000, L'a') + L"\xDC00",
                                   std::wstring(4096, L'a') + L"\xD800"}) {
    EXPECT_THROW(TXMLNode::CreateCharacterData(TXMLNodeKind::nkText, Lone), TDocumentError) << Lone.size();
    EXPECT_THROW(Ini.CurrentNode()->SetAttribute(L"Lone", Lone), TDocumentError) << Lone.size();
  }
}

// The writer keeps its piece buffer for the next save; a save started from inside another's
// sink must not write into the buffer the first one is still using.
TEST_F(TLoadAndSaveTest, ASaveFromInsideAnotherSavesSinkLeavesBothWhole) {
  // The 100,000-character text makes the writer call the sink several times, and the first call
  // starts the inner save; both outputs must come out complete.
  const auto Outer = TXMLNode::CreateDocument();
  Outer->AddChildElement(L"outer")->SetText(std::wstring(100000, L'o'));
  const auto Inner = TXMLNode::CreateDocument();
  Inner->AddChildElement(L"inner")->SetText(L"i");
  std::string OuterBytes, InnerBytes;
  SerializeXMLDocument(*Outer, [&](std::string_view Piece) {
    if (InnerBytes.empty()) InnerBytes = SerializeXMLDocument(*Inner);
    OuterBytes += Piece;
  });
  EXPECT_EQ(OuterBytes, Declaration + "<outer>" + std::string(100000, 'o') + "</outer>\n");
  EXPECT_EQ(InnerBytes, Declaration + "<inner>i</inner>\n");
}

TEST_F(TLoadAndSaveTest, WritingTheTextAlreadyStoredStillSaves) {
  // Writing the values that were read still marks the document modified, and the save writes the
  // attributes with double quotes instead of single ones.
  PutFileBytes(Declaration + "<root><Left Type='9'>100</Left><Name Type='10'>bar</Name></root>\n");
  TXMLIniFile Ini(FileName);
  Ini.WriteInteger(L"Left", Ini.ReadInteger(L"Left", 0));
  Ini.WriteString(L"Name", Ini.ReadString(L"Name", L""));
  EXPECT_TRUE(Ini.XMLDocument()->Modified());
  Ini.UpdateFile();
  EXPECT_EQ(FileBytes(), Declaration + "<root><Left Type=\"9\">100</Left><Name Type=\"10\">bar</Name></root>\n");
}

// With an empty file name, UpdateFile does nothing on disk, while the values stay readable in
// memory.
TEST_F(TLoadAndSaveTest, AStoreWithoutFileNameNeverTouchesTheDisk) {
  TXMLIniFile Ini(L"");
  Ini.WriteString(L"A", L"x");
  Ini.UpdateFile();
  EXPECT_EQ(Ini.ReadString(L"A", L""), L"x");
  EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(TLoadAndSaveTest, ANewFileInAMissingFolderRaises) {
  // The folder does not exist, so writing the new file fails with TDocumentError and nothing is
  // created.
  const std::wstring Missing = Folder.File(L"no such folder\\Settings.xml");
  EXPECT_THROW(TXMLIniFile Ini(Missing), TDocumentError);
  EXPECT_TRUE(FolderEntries().empty());
}

// Only "no such file" and "no such folder" mean missing; a name the system cannot look up at
// all is no reason to write a fresh file.
TEST_F(TLoadAndSaveTest, ANameThatCannotBeLookedUpRaisesAndWritesNothing) {
  // Wildcards and '<' are refused by the file lookup itself, which the message reports as a
  // failure to look for the file; no fresh file is written.
  for (const wchar_t* Name : {L"Set*.xml", L"Set?ings.xml", L"a<b.xml"}) {
    try {
      TXMLIniFile Ini(Folder.File(Name));
      ADD_FAILURE() << "opened " << Name;
    } catch (const TDocumentError& Error) {
      EXPECT_NE(std::string(Error.what()).find("look for"), std::string::npos) << Error.what();
    }
    EXPECT_TRUE(FolderEntries().empty()) << Name;
  }
}

// A handle opened with share mode 0 blocks the replacement, so UpdateFile throws. The old bytes
// stay, no temporary file remains, and the changes stay pending, so the next UpdateFile, after the
// handle has closed at the end of the block, saves them.
TEST_F(TLoadAndSaveTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  const std::string Old = Declaration + "<root><A Type=\"9\">1</A></root>\n";
  PutFileBytes(Old);
  TXMLIniFile Ini(FileName);
  Ini.WriteInteger(L"A", 2);
  {
    // Held open without sharing, the file cannot be replaced.
    Win::FileHandle Lock(CreateFileW(FileName.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(Lock);
    EXPECT_THROW(Ini.UpdateFile(), TDocumentError);
  }
  EXPECT_EQ(FileBytes(), Old);
  EXPECT_EQ(FolderEntries(), std::vector<std::wstring>{L"Settings.xml"});
  EXPECT_TRUE(Ini.XMLDocument()->Modified()) << "the changes are kept";
  Ini.UpdateFile();
  EXPECT_EQ(FileBytes(), Declaration + "<root><A Type=\"9\">2</A></root>\n");
}

}  // namespace
