// Damaged settings files: thousands of mutations of a few good files, each of which the store
// must either load or refuse with its own error, and, once loaded, read, rewrite and keep the
// same size through create and delete cycles. Deterministic: the seed is fixed.
#include "settings/DateTexts.h"
#include "settings/XMLIniFiles.h"
#include "tests/settings/SettingsFixture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace XMLIniFiles;

using TStoreFuzzTest = TSettingsFileTest;

// Every choice in Mutate draws from one mt19937 seeded here, so changing the seed, the corpus
// order or how many Random() calls a mutation makes changes which inputs run, and the case names
// in failure messages then point at different bytes.
constexpr std::uint32_t Seed = 20261216;
// Cases take the corpus files in turn (Case % Files.size()), so with seven files, 3000 = 7 * 428 +
// 4, and files 0 to 3 get 429 inputs while the rest get 428. The final check also needs more than
// Inputs / 20 = 150 of them to load.
constexpr int Inputs = 3000;
// Wall-clock limit for one whole case: writing the file, loading, reading every value, the rewrite
// and all six create and delete cycles.
constexpr double CaseLimitMs = 1000;

// Adds the FF FE byte-order mark and follows each byte with a zero byte, which is correct UTF-16LE
// only for ASCII input; for example "<a" becomes FF FE 3C 00 61 00.
std::string Utf16LittleEndian(const std::string& Ascii) {
  std::string Bytes = "\xFF\xFE";
  for (char C : Ascii) {
    Bytes += C;
    Bytes += '\0';
  }
  return Bytes;
}

// Every value type as the store writes it, in a nested section.
std::string StoreWrittenFile() {
  // The bytes come from SaveToBytes, not from UpdateFile, so this file is built in memory only.
  TXMLIniFile Ini(L"");
  // EXPECT rather than ASSERT because gtest's fatal assertions can only be used in functions that
  // return void. OpenNode with true creates both levels of the path.
  EXPECT_TRUE(Ini.OpenNode(L"/Values/Inner", true));
  // Seventeen bytes, including the edge values 00, 7F, 80 and FF, so the binary text runs past
  // sixteen bytes onto a second line.
  Ini.WriteBinaryData(L"Bin", {0x00, 0x7F, 0x80, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  Ini.WriteBool(L"Bool", true);
  // Currency is scaled by 10000, so this is -1.2345.
  Ini.WriteCurrency(L"Cur", Currency::FromScaled(-12345));
  Ini.WriteDate(L"Date", EncodeDate(2024, 2, 29));
  Ini.WriteDateTime(L"DateTime", EncodeDate(2023, 12, 24) + 0.5);
  Ini.WriteExpandString(L"Expand", L"%WINDIR%\\x");
  Ini.WriteFloat(L"Float", -6.02214076E23);
  Ini.WriteInt64(L"Int64", -9223372036854775807LL);
  Ini.WriteInteger(L"Int", 2147483647);
  Ini.WriteString(L"Str", L"a&b \"<>\" \u00e9\u20ac");
  Ini.WriteTime(L"Time", 0.75);
  // An absolute path moves to a new top-level section beside /Values rather than inside
  // /Values/Inner.
  EXPECT_TRUE(Ini.OpenNode(L"/Window", true));
  Ini.WriteInteger(L"Left", 100);
  Ini.WriteInteger(L"Top", 200);
  return Ini.XMLDocument()->SaveToBytes();
}

// Carries markup that a rewrite must keep or normalise stably: a comment and processing
// instructions outside and inside the root, a namespace prefix, CDATA, character references in an
// attribute, a doubly escaped string value, a blank value, an empty element and nested sections.
const std::string HandWritten =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!--written by hand-->\n"
    "<?app-info keep this?>\n"
    "<root xmlns:n=\"urn:x\"><!-- window --><Window a=\"x &amp; &lt;y> &quot;q&quot;&#9;&#10;\">"
    "<Left Type=\"9\">$7F</Left><Note><![CDATA[<raw> & ]]></Note><n:Item>t</n:Item>"
    "<S Type=\"10\">a &amp;amp; b &gt; c&#13;</S><Blank Type=\"10\"> </Blank><Empty/><?inner?>"
    "<Sec><Deeper><V Type=\"7\">1.5E-5</V></Deeper></Sec></Window></root>\n";

// Seven seeds, each with a different encoding or shape: store-written UTF-8, the hand-written
// file, UTF-16LE with a byte-order mark, ISO-8859-1 with raw high bytes, a bare root, stray text
// between elements, and a UTF-8 byte-order mark with no declaration plus loosely spaced binary and
// an English date-time.
std::vector<std::string> Corpus() {
  return {
      StoreWrittenFile(),
      HandWritten,
      Utf16LittleEndian("<?xml version=\"1.0\" encoding=\"utf-16\"?><root><A Type=\"9\">5</A>"
                        "<B Type=\"2\">True</B><!--c--></root>"),
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root><Name Type=\"10\">Caf\xE9</Name>"
      "<Sign Type=\"10\">\xA7\xFF</Sign></root>\n",
      Declaration + "<root/>\n",
      Declaration + "<root><Window/>note<S Type=\"10\"/>x</root>\n",
      "\xEF\xBB\xBF<root><Bytes Type=\"1\">0a, ,0b,\r\n1ff</Bytes><When Type=\"5\">1/2/2023 1:02:03 PM</When></root>",
  };
}

// Fragments that kind-4 and kind-5 mutations insert: markup delimiters, entity starts, quotes, a
// Type attribute, byte-order marks, a NUL, stray high bytes, line endings, a namespace declaration
// and a second XML declaration.
const std::string Tokens[] = {"<",
                              ">",
                              "</",
                              "/>",
                              "<!--",
                              "-->",
                              "<![CDATA[",
                              "]]>",
                              "<?",
                              "?>",
                              "&",
                              "&amp;",
                              "&#",
                              "&#x10FFFF;",
                              ";",
                              "\"",
                              "'",
                              "=",
                              "<a>",
                              "</a>",
                              "<!DOCTYPE r>",
                              "Type=\"9\"",
                              " Type='10'",
                              "\xEF\xBB\xBF",
                              "\xFF\xFE",
                              std::string(1, '\0'),
                              "\xC3",
                              "\xED\xA0\x80",
                              "\r\n",
                              "\t",
                              "xmlns:n=\"u\"",
                              "<?xml version=\"1.0\"?>"};

// One input: a corpus file and the changes made to it, named for the failure messages.
struct TInput {
  // The mutated file as written to disk.
  std::string Bytes;
  // A space-led list such as " flip@12 delete@40+3", appended to the case name.
  std::string Changes;
};

// Makes 1 to 3 changes. Kinds 4 and 5 both fall to the default insert branch, so a token insertion
// is twice as likely as each other kind.
TInput Mutate(const std::string& Original, std::mt19937& Random) {
  TInput Input{Original, ""};
  std::string& Bytes = Input.Bytes;
  // Returns a position below size + Extra. With Extra 1 the end itself is possible, so with 10
  // bytes, At(1) gives 0 to 10.
  auto At = [&](std::size_t Extra) { return static_cast<std::size_t>(Random() % (Bytes.size() + Extra)); };
  const int Count = 1 + static_cast<int>(Random() % 3);
  for (int K = 0; K < Count; ++K) {
    const std::uint32_t Kind = Random() % 6;
    // Flip, delete, duplicate and truncate need a byte at Where. Kind 5 is skipped too on an empty
    // buffer, so only kind 4 can refill it.
    if (Bytes.empty() && Kind != 4) continue;
    const std::size_t Where = Bytes.empty() ? 0 : At(0);
    // Length runs from 1 to 24. erase and substr stop at the end of the string, so near the end
    // fewer bytes change than the recorded length says.
    const std::size_t Length = 1 + Random() % 24;
    switch (Kind) {
      case 0:
        // Toggles one of the eight bits of the chosen byte.
        Bytes[Where] = static_cast<char>(Bytes[Where] ^ (1 << (Random() % 8)));
        Input.Changes += " flip@" + std::to_string(Where);
        break;
      case 1:
        Bytes.erase(Where, Length);
        Input.Changes += " delete@" + std::to_string(Where) + "+" + std::to_string(Length);
        break;
      case 2:
        // Copies up to Length bytes from Where to a second random position. The recorded change
        // names only the source, not where the copy went.
        Bytes.insert(At(1), Bytes.substr(Where, Length));
        Input.Changes += " duplicate@" + std::to_string(Where) + "+" + std::to_string(Length);
        break;
      case 3:
        // Where can be 0, which empties the file.
        Bytes.resize(Where);
        Input.Changes += " truncate@" + std::to_string(Where);
        break;
      default: {
        const std::string& Token = Tokens[Random() % std::size(Tokens)];
        const std::size_t Into = At(1);
        Bytes.insert(Into, Token);
        // PrintToString quotes and escapes the token, so NUL and high bytes show readably in the
        // name.
        Input.Changes += " insert@" + std::to_string(Into) + ":" + testing::PrintToString(Token);
        break;
      }
    }
  }
  return Input;
}

// Every child element of every element, read through each reader: a value or the store's error.
void ReadEveryValue(const TXMLIniFile& Ini, const std::string& Name) {
  using TReader = std::function<void(const std::wstring&, const TXMLNodeRef&)>;
  std::vector<std::uint8_t> Buffer;
  const TReader Readers[] = {
      [&](const std::wstring& T, const TXMLNodeRef& P) { Ini.ReadString(T, L"", P); },
      [&](const std::wstring& T, const TXMLNodeRef& P) { Ini.ReadExpandString(T, L"", P); },
      [&](const std::wstring& T, const TXMLNodeRef& P) { Ini.ReadInteger(T, 0, P); },
      [&](const std::wstring& T, const TXMLNodeRef& P) { Ini.ReadInt64(T, 0, P); },
      [&](const std::wstring& T, const TXMLNodeRef& P) { Ini.ReadBool(T, false, P); },
      [&](const std::wstring& T, const TXMLNodeRef& P) { Ini.ReadFloat(T, 0, P); },
      [&](const std::wstring& T, const TXMLNodeRef& P) { Ini.ReadCurrency(T, Currency(), P); },
      [&](const std::wstring& T, const TXMLNodeRef& P) { Ini.ReadDateTime(T, 0, P); },
      [&](const std::wstring& T, const TXMLNodeRef& P) { Ini.ReadBinaryData(T, Buffer, P); },
      [&](const std::wstring& T, const TXMLNodeRef& P) { Ini.GetNodeType(T, P); },
  };
  // An explicit stack instead of recursion, so deep nesting from mutations does not deepen the
  // call stack.
  std::vector<TXMLNodeRef> Pending = {Ini.RootNode()};
  while (!Pending.empty()) {
    const TXMLNodeRef Parent = Pending.back();
    Pending.pop_back();
    for (const auto& Child : Parent->Children()) {
      // Children of any other kind are skipped; only elements are pushed and read.
      if (Child->Kind() != TXMLNodeKind::nkElement) continue;
      Pending.push_back(Child);
      for (const auto& Read : Readers) {
        try {
          Read(Child->NodeName(), Parent);
        } catch (const TSettingsError&) {
        } catch (const std::exception& Error) {
          ADD_FAILURE() << Name << ": reading " << testing::PrintToString(Child->NodeName()) << " raised "
                        << Error.what();
        }
      }
    }
  }
}

// Each case mutates a file, writes it and loads it. A TSettingsError counts as refusal. A loaded
// file is read through, saved twice and compared, then put through create and delete cycles.
TEST_F(TStoreFuzzTest, DamagedFilesLoadOrRaiseAndWhatLoadsRewritesStably) {
  // Held for the whole loop so every reader parses with English formats, such as the date-time in
  // the last corpus file.
  const TFormatsScope Formats(EnglishFormats());
  const std::vector<std::string> Files = Corpus();
  std::mt19937 Random(Seed);
  int Loaded = 0;
  // Counts per second, used below to turn counter differences into milliseconds.
  LARGE_INTEGER Frequency{};
  QueryPerformanceFrequency(&Frequency);
  // A fatal failure inside a called function does not return from this one, so the loop checks for
  // it. An ASSERT in this body ends the test directly.
  for (int Case = 0; Case < Inputs && !HasFatalFailure(); ++Case) {
    const std::size_t Source = Case % Files.size();
    const TInput Input = Mutate(Files[Source], Random);
    // For example "input 8 (file 1 flip@12)", so a failing case can be traced back to its source
    // and changes.
    const std::string Name = "input " + std::to_string(Case) + " (file " + std::to_string(Source) + Input.Changes + ")";
    LARGE_INTEGER Start{}, End{};
    QueryPerformanceCounter(&Start);
    PutFileBytes(Input.Bytes);
    std::unique_ptr<TXMLIniFile> Ini;
    try {
      // The constructor loads the file, so a damaged file fails here.
      Ini = std::make_unique<TXMLIniFile>(FileName);
    } catch (const TSettingsError&) {
    } catch (const std::exception& Error) {
      ADD_FAILURE() << Name << ": loading raised " << Error.what();
    }
    if (Ini) {
      ++Loaded;
      ReadEveryValue(*Ini, Name);
      try {
        // The first save may normalise the damaged input. Only the save after reloading it must
        // reproduce First byte for byte, so the store's own output has to be a fixed point.
        const std::string First = Ini->XMLDocument()->SaveToBytes();
        PutFileBytes(First);
        TXMLIniFile Again(FileName);
        EXPECT_EQ(Again.XMLDocument()->SaveToBytes(), First) << Name << ": the second rewrite differs";
        // A value created and deleted beside whatever the document element holds (stray text
        // too), then in a section of its own.
        for (const wchar_t* Section : {L"/", L"/FuzzCycle"}) {
          // One file size per cycle, measured after UpdateFile.
          std::vector<std::size_t> Sizes;
          // Each cycle reloads the file the previous one wrote. Cycle 0 may still change the size,
          // for example by creating /FuzzCycle, so only cycles 1 and 2 are compared.
          for (int Cycle = 0; Cycle < 3; ++Cycle) {
            TXMLIniFile Cycled(FileName);
            // A fatal failure here returns from the test at once, which ends the whole loop.
            ASSERT_TRUE(Cycled.OpenNode(Section, true)) << Name;
            Cycled.WriteInteger(L"FuzzValue", Cycle);
            // Deletes the value just written in the open section, so the file should return to its
            // size before the write.
            ASSERT_TRUE(Cycled.DeleteNode(L"FuzzValue")) << Name;
            Cycled.UpdateFile();
            Sizes.push_back(FileBytes().size());
          }
          EXPECT_EQ(Sizes[1], Sizes[2]) << Name << ": a create and delete cycle in " << testing::PrintToString(Section)
                                        << " changed the size";
        }
      } catch (const std::exception& Error) {
        ADD_FAILURE() << Name << ": what the store wrote does not load or save again: " << Error.what();
      }
    }
    QueryPerformanceCounter(&End);
    // For example, 250,000 counts at a frequency of 10,000,000 per second give 25 ms.
    const double Ms =
        static_cast<double>(End.QuadPart - Start.QuadPart) * 1000 / static_cast<double>(Frequency.QuadPart);
    EXPECT_LT(Ms, CaseLimitMs) << Name << " took so long that it looks stuck";
  }
  // With 3000 inputs, more than 150 must load for the rewrite checks to mean anything.
  EXPECT_GT(Loaded, Inputs / 20) << "the mutations leave too few files loadable to test the rewrite";
  // At least one mutation must have produced a file the store refuses.
  EXPECT_LT(Loaded, Inputs) << "no mutation made a file unloadable";
}

}  // namespace
