// Nodes, location paths, the current node and the layout of the file the store writes.
#include "settings/LocationPaths.h"
#include "settings/XMLIniFiles.h"
#include "tests/settings/SettingsFixture.h"

#include <random>

namespace {

using namespace XMLIniFiles;

using TDocumentTest = TSettingsFileTest;

// The layout a new section gets: each element on its own line, tab-indented by depth, with
// Type="9" on each WriteInteger value.
const std::string SevenLineExample = Declaration +
                                     "<root>\n"
                                     "\t<Window>\n"
                                     "\t\t<Left Type=\"9\">100</Left>\n"
                                     "\t\t<Top Type=\"9\">200</Top>\n"
                                     "\t</Window>\n"
                                     "</root>\n";

// The missing file is written during construction, yet the document counts as unmodified, so an
// UpdateFile right after would not rewrite it.
TEST_F(TDocumentTest, AMissingFileIsCreatedAtOnceWithAnEmptyRoot) {
  TXMLIniFile Ini(FileName);
  EXPECT_EQ(FileBytes(), Declaration + "<root/>\n");
  EXPECT_EQ(Ini.RootNodeName(), L"root");
  EXPECT_EQ(Ini.CurrentLocationPath(), L"/");
  EXPECT_EQ(Ini.CurrentNode(), Ini.RootNode());
  EXPECT_FALSE(Ini.XMLDocument()->Modified());
}

// The first store builds Window in memory and adds indentation text around each new element. A
// reload drops whitespace between elements, and updating existing values adds none, so each later
// save is compact. The second round shows that the compact file stays the same through further
// load and save cycles.
TEST_F(TDocumentTest, WritesTheSevenLineExampleAndRewritesItWithoutWhitespace) {
  {
    TXMLIniFile Ini(FileName);
    ASSERT_TRUE(Ini.OpenNode(L"/Window", true));
    Ini.WriteInteger(L"Left", 100);
    Ini.WriteInteger(L"Top", 200);
    Ini.CloseNode();
    Ini.UpdateFile();
  }
  EXPECT_EQ(FileBytes(), SevenLineExample);

  const std::string Compact =
      Declaration + "<root><Window><Left Type=\"9\">100</Left><Top Type=\"9\">250</Top></Window></root>\n";
  for (int Round = 0; Round < 2; ++Round) {
    TXMLIniFile Ini(FileName);
    ASSERT_TRUE(Ini.OpenNode(L"/Window", false));
    EXPECT_EQ(Ini.ReadInteger(L"Left", 0), 100);
    Ini.WriteInteger(L"Left", 100);
    Ini.WriteInteger(L"Top", 250);
    Ini.UpdateFile();
    EXPECT_EQ(FileBytes(), Compact) << "round " << Round;
  }
}

// A section that already has children gets one tab before the appended element and a line break
// plus a tab before its end tag. Only an empty section, as in the seven-line example, also gets a
// line break ahead of the element.
TEST_F(TDocumentTest, AppendingToALoadedSectionIndentsWithoutALeadingLineBreak) {
  PutFileBytes(Declaration + "<root><Window><Left Type=\"9\">1</Left></Window></root>\n");
  TXMLIniFile Ini(FileName);
  ASSERT_TRUE(Ini.OpenNode(L"/Window", false));
  Ini.WriteInteger(L"Top", 2);
  Ini.UpdateFile();
  EXPECT_EQ(FileBytes(),
            Declaration + "<root><Window><Left Type=\"9\">1</Left>\t<Top Type=\"9\">2</Top>\n\t</Window></root>\n");
}

// In a tree built this session, GetNodeNames appends to the vector rather than clearing it, and it
// lists the store's indentation text as #text. The seven children after "kept" are all counted by
// ChildNodesCount. After the reload only Left and Top remain.
TEST_F(TDocumentTest, NodeNamesListIndentationTextUntilTheFileIsLoadedAgain) {
  {
    TXMLIniFile Ini(FileName);
    ASSERT_TRUE(Ini.OpenNode(L"/Window", true));
    Ini.WriteInteger(L"Left", 1);
    Ini.WriteInteger(L"Top", 2);
    std::vector<std::wstring> Names = {L"kept"};
    Ini.GetNodeNames(Names);
    EXPECT_EQ(Names,
              (std::vector<std::wstring>{L"kept", L"#text", L"#text", L"Left", L"#text", L"#text", L"Top", L"#text"}));
    EXPECT_EQ(Ini.ChildNodesCount(), 7);
    Ini.UpdateFile();
  }
  TXMLIniFile Ini(FileName);
  // Without a leading slash the path is taken from the current node, which is the root after
  // loading.
  ASSERT_TRUE(Ini.OpenNode(L"Window", false));
  std::vector<std::wstring> Names;
  Ini.GetNodeNames(Names);
  EXPECT_EQ(Names, (std::vector<std::wstring>{L"Left", L"Top"}));
  EXPECT_EQ(Ini.ChildNodes(1)->NodeName(), L"Top");
  EXPECT_TRUE(Ini.HasChildNodes());
  // Given a node, HasChildNodes checks that node; the text inside Left has no children of its own.
  EXPECT_FALSE(Ini.HasChildNodes(Ini.ChildNodeByName(L"Left")->Children().front()));
}

// Paths without a leading slash go from the current node. CurrentLocationPath always ends in a
// slash.
TEST_F(TDocumentTest, OpenNodeFollowsAbsoluteAndRelativePaths) {
  TXMLIniFile Ini(FileName);
  ASSERT_TRUE(Ini.OpenNode(L"/Window", true));
  EXPECT_EQ(Ini.CurrentLocationPath(), L"/Window/");
  ASSERT_TRUE(Ini.OpenNode(L"Sub", true));
  EXPECT_EQ(Ini.CurrentLocationPath(), L"/Window/Sub/");
  EXPECT_EQ(Ini.CurrentNode()->ParentNode()->NodeName(), L"Window");
  // An empty path names the current node itself.
  EXPECT_TRUE(Ini.NodeExists(L""));
  EXPECT_FALSE(Ini.NodeExists(L"Sub")) << "relative to /Window/Sub/";

  struct TCase {
    const wchar_t* Path;
    bool Exists;
  };
  // Lookups are case-sensitive, an empty piece (//) fails instead of being skipped, a trailing
  // slash is optional, and a quoted piece is matched without its quotes.
  const TCase Cases[] = {
      {L"/", true},           {L"/Window", true},          {L"/Window/", true}, {L"/Window/Sub", true},
      {L"/window", false},    {L"/Window//Sub", false},    {L"/A/B", false},    {L"/Window/Sub/Sub", false},
      {L"/\"Window\"", true}, {L"/Window/\"Sub\"/", true},
  };
  // NodeExists never moves the current node, whether or not the path exists.
  for (const auto& Case : Cases) {
    EXPECT_EQ(Ini.NodeExists(Case.Path), Case.Exists) << Case.Path;
    EXPECT_EQ(Ini.CurrentLocationPath(), L"/Window/Sub/") << "NodeExists moved for " << Case.Path;
  }
  // A failed OpenNode without creation leaves both the current node and its path as they were.
  EXPECT_FALSE(Ini.OpenNode(L"/A/B", false));
  EXPECT_EQ(Ini.CurrentLocationPath(), L"/Window/Sub/");
  EXPECT_EQ(Ini.CurrentNode()->NodeName(), L"Sub");

  ASSERT_TRUE(Ini.OpenNode(L"/", false));
  EXPECT_EQ(Ini.CurrentNode(), Ini.RootNode());
  EXPECT_EQ(Ini.CurrentLocationPath(), L"/");
}

// Opening an existing path with creation allowed reuses its elements; the node references compare
// equal because they point to the same element.
TEST_F(TDocumentTest, OpenNodeCreatesMissingElementsOnlyOnce) {
  TXMLIniFile Ini(FileName);
  ASSERT_TRUE(Ini.OpenNode(L"/A/B", true));
  const TXMLNodeRef B = Ini.CurrentNode();
  ASSERT_TRUE(Ini.OpenNode(L"/A/B", true));
  EXPECT_EQ(Ini.CurrentNode(), B);
  std::vector<std::wstring> Names;
  Ini.GetNodeNames(Names, Ini.RootNode());
  EXPECT_EQ(std::count(Names.begin(), Names.end(), L"A"), 1);
}

// A path with an empty piece throws and leaves the store at the root. Names must be XML names
// without a colon: not empty, not starting with a digit or '-', and with no space or '<'.
// WriteInteger throws for such a name, while CreateNode returns false. Underscores, hyphens, dots
// and letters beyond ASCII are accepted.
TEST_F(TDocumentTest, AnEmptyOrInvalidNameIsRefused) {
  TXMLIniFile Ini(FileName);
  EXPECT_THROW(Ini.OpenNode(L"/A//B", true), TDocumentError);
  EXPECT_EQ(Ini.CurrentLocationPath(), L"/");
  for (const wchar_t* Name : {L"", L"1st", L"a b", L"a<b", L"ns:name", L"-x"}) {
    EXPECT_THROW(Ini.WriteInteger(Name, 1), TDocumentError) << Name;
    EXPECT_FALSE(Ini.CreateNode(Name)) << Name;
  }
  for (const wchar_t* Name : {L"_x", L"Straße", L"a-b.c", L"\u00e9t\u00e9"}) EXPECT_TRUE(Ini.CreateNode(Name)) << Name;
}

// In this fresh tree ChildNodes counts the store's indentation text too (text, text, X, text,
// text, X, text), so the two X elements are at indexes 2 and 5. Lookup and deletion both act on
// the first X, and once it is gone the second one is found. Index 0 is a text node, so CreateNode
// under it returns false.
TEST_F(TDocumentTest, CreateAndDeleteWorkOnTheFirstChildOfAName) {
  TXMLIniFile Ini(FileName);
  ASSERT_TRUE(Ini.CreateNode(L"X"));
  ASSERT_TRUE(Ini.CreateNode(L"X"));
  Ini.WriteInteger(L"V", 1, Ini.ChildNodes(2));
  Ini.WriteInteger(L"V", 2, Ini.ChildNodes(5));
  EXPECT_EQ(Ini.ReadInteger(L"V", 0, Ini.ChildNodeByName(L"X")), 1);
  EXPECT_TRUE(Ini.DeleteNode(L"X"));
  EXPECT_EQ(Ini.ReadInteger(L"V", 0, Ini.ChildNodeByName(L"X")), 2);
  EXPECT_TRUE(Ini.DeleteNode(L"Y")) << "a missing child is no error";
  EXPECT_FALSE(Ini.CreateNode(L"Z", Ini.ChildNodes(0))) << "a text node holds no elements";
}

// Large sections look names up through an index; it must keep document order through changes.
TEST_F(TDocumentTest, LookupKeepsDocumentOrderInSmallAndLargeSections) {
  // Forty fillers push the section past the size at which lookups use the index; zero fillers keep
  // it small. A store with an empty file name works only in memory.
  for (int Fillers : {0, 40}) {
    TXMLIniFile Ini(L"");
    ASSERT_TRUE(Ini.OpenNode(L"/S", true));
    for (int I = 0; I < Fillers; ++I) Ini.WriteInteger(L"F" + std::to_wstring(I), I);
    ASSERT_TRUE(Ini.CreateNode(L"D"));
    // The last child is the indentation text after the new element, so the D just created is
    // second to last.
    Ini.WriteInteger(L"V", 1, Ini.ChildNodes(Ini.ChildNodesCount() - 2));
    ASSERT_TRUE(Ini.CreateNode(L"D"));
    Ini.WriteInteger(L"V", 2, Ini.ChildNodes(Ini.ChildNodesCount() - 2));
    EXPECT_EQ(Ini.ReadInteger(L"V", 0, Ini.ChildNodeByName(L"D")), 1) << Fillers;
    ASSERT_TRUE(Ini.DeleteNode(L"D"));
    EXPECT_EQ(Ini.ReadInteger(L"V", 0, Ini.ChildNodeByName(L"D")), 2) << Fillers;
    ASSERT_TRUE(Ini.DeleteNode(L"D"));
    // Once both D elements are gone, the lookup throws rather than returning null.
    EXPECT_THROW(Ini.ChildNodeByName(L"D"), TDocumentError) << Fillers;
    // The last filler must still be found after the index has been changed by the deletions; a
    // lost entry would read as the default -1.
    EXPECT_EQ(Ini.ReadInteger(L"F" + std::to_wstring(Fillers - 1), -1), Fillers - 1) << "F-1 is missing: -1";
  }
}

// The first child whose name or local name is Name, found by walking the list.
TXMLNodeRef FirstByScan(const TXMLIniFile& Ini, const std::wstring& Name) {
  // Skips non-elements, then compares either the whole name or the part after the first colon, so
  // "A" matches m:A and n:A as well as A.
  for (std::int32_t I = 0; I < Ini.ChildNodesCount(); ++I) {
    const TXMLNodeRef Child = Ini.ChildNodes(I);
    if (Child->Kind() != TXMLNodeKind::nkElement) continue;
    const std::wstring_view Own = Child->NodeName();
    const std::size_t Colon = Own.find(L':');
    if (Own == Name || (Colon != std::wstring_view::npos && Own.substr(Colon + 1) == Name)) return Child;
  }
  return nullptr;
}

// The name index of a large section is kept through deletions instead of being rebuilt: it
// must find what a walk of the list finds after any mix of appends and deletions of shared,
// unique and prefixed names.
TEST_F(TDocumentTest, LookupsAfterAppendsAndDeletionsFindWhatAWalkFinds) {
  // A, m:A and n:A share a local name, so a lookup of "A" has to pick the earliest of several
  // elements.
  const std::wstring Names[] = {L"A", L"B", L"m:A", L"n:A", L"m:B", L"C0", L"C1", L"C2", L"C3", L"C4"};
  // A fixed seed makes every run take the same steps, so a failing step number can be repeated.
  std::mt19937 Random(20240611);
  // The prefixes are declared on the root so that the prefixed elements load.
  std::string Loaded = Declaration + "<root xmlns:m=\"urn:m\" xmlns:n=\"urn:n\">";
  for (int I = 0; I < 60; ++I) {
    const std::wstring& Name = Names[Random() % std::size(Names)];
    Loaded += '<';
    Loaded.append(Name.begin(), Name.end());
    Loaded += "/>";
  }
  PutFileBytes(Loaded + "</root>\n");
  TXMLIniFile Ini(FileName);
  for (int Step = 0; Step < 400; ++Step) {
    const std::wstring& Name = Names[Random() % std::size(Names)];
    // Only unprefixed names are created, because CreateNode refuses a colon. Deleting a name that
    // is absent also returns true, so the assertion holds either way.
    if (Random() % 2 == 0 && Name.find(L':') == std::wstring::npos)
      ASSERT_TRUE(Ini.CreateNode(Name));
    else
      ASSERT_TRUE(Ini.DeleteNode(Name));
    for (const std::wstring& Looked : Names) {
      const TXMLNodeRef Expected = FirstByScan(Ini, Looked);
      // ChildNodeByName throws on a miss, so it is called only when the walk found a match; a miss
      // is checked for the throw separately.
      const TXMLNodeRef Found = Expected ? Ini.ChildNodeByName(Looked) : nullptr;
      ASSERT_EQ(Found, Expected) << "step " << Step << ", " << testing::PrintToString(Looked);
      if (!Expected) {
        EXPECT_THROW(Ini.ChildNodeByName(Looked), TDocumentError) << testing::PrintToString(Looked);
      }
    }
  }
}

// Deletions from the front of a large section leave the rest in order for lookups, appends,
// the list of names and the saved file alike.
TEST_F(TDocumentTest, DeletingManyValuesKeepsTheOthersInOrder) {
  // Builds one integer element as it is spelled both in the loaded file and in the expected
  // output.
  auto Value = [](int I) {
    const std::string Name = "V" + std::to_string(I);
    return "<" + Name + " Type=\"9\">" + std::to_string(I) + "</" + Name + ">";
  };
  std::string Values;
  for (int I = 0; I < 100; ++I) Values += Value(I);
  PutFileBytes(Declaration + "<root><S>" + Values + "</S></root>\n");
  TXMLIniFile Ini(FileName);
  ASSERT_TRUE(Ini.OpenNode(L"/S", false));
  // Deletes from the front one value at a time and, after each deletion, reads the next value to
  // show that none of the others has moved out of reach.
  for (int I = 0; I < 30; ++I) {
    ASSERT_TRUE(Ini.DeleteNode(L"V" + std::to_wstring(I)));
    ASSERT_EQ(Ini.ReadInteger(L"V" + std::to_wstring(I + 1), -1), I + 1) << "after deleting V" << I;
  }
  // V0 was deleted, so this write appends a new V0 at the end, with indentation text on both
  // sides.
  Ini.WriteInteger(L"V0", -1);
  ASSERT_TRUE(Ini.DeleteNode(L"V50"));
  ASSERT_TRUE(Ini.DeleteNode(L"V99"));
  EXPECT_EQ(Ini.ReadInteger(L"V0", 0), -1);
  EXPECT_EQ(Ini.ReadInteger(L"V50", -2), -2);
  EXPECT_EQ(Ini.ReadInteger(L"V98", -2), 98);

  std::vector<std::wstring> Expected;
  std::string Kept;
  for (int I = 30; I < 99; ++I) {
    if (I == 50) continue;
    Expected.push_back(L"V" + std::to_wstring(I));
    Kept += Value(I);
  }
  // The loaded values carry no whitespace, so the only text nodes are the two around the appended
  // V0.
  Expected.insert(Expected.end(), {L"#text", L"V0", L"#text"});
  std::vector<std::wstring> Names;
  Ini.GetNodeNames(Names);
  EXPECT_EQ(Names, Expected);
  ASSERT_EQ(Ini.ChildNodesCount(), static_cast<std::int32_t>(Expected.size()));
  EXPECT_EQ(Ini.ChildNodes(Ini.ChildNodesCount() - 2)->NodeName(), L"V0");
  Ini.UpdateFile();
  EXPECT_EQ(FileBytes(), Declaration + "<root><S>" + Kept + "\t<V0 Type=\"9\">-1</V0>\n\t</S></root>\n");
}

// Item matches n:Item by its local name and wins because it comes first; n:Item matches by its
// whole name.
TEST_F(TDocumentTest, ANameMatchesItsLocalNameToo) {
  PutFileBytes(Declaration + "<root xmlns:n=\"urn:x\"><n:Item Type=\"9\">7</n:Item><Item Type=\"9\">8</Item></root>\n");
  TXMLIniFile Ini(FileName);
  EXPECT_EQ(Ini.ReadInteger(L"Item", 0), 7);
  EXPECT_EQ(Ini.ReadInteger(L"n:Item", 0), 7);
}

// In an empty root, index 0 and any negative index throw, as does a name that is absent.
TEST_F(TDocumentTest, BadIndexesAndMissingNodesRaise) {
  TXMLIniFile Ini(FileName);
  EXPECT_EQ(Ini.ChildNodesCount(), 0);
  EXPECT_FALSE(Ini.HasChildNodes());
  EXPECT_THROW(Ini.ChildNodes(0), TDocumentError);
  EXPECT_THROW(Ini.ChildNodes(-1), TDocumentError);
  EXPECT_THROW(Ini.ChildNodeByName(L"Missing"), TDocumentError);
}

// A held reference keeps a deleted element usable, even as the current node, for reading and
// writing. Its writes no longer reach the file, and the indentation text that surrounded Window
// stays in the root.
TEST_F(TDocumentTest, HeldAndCurrentNodesStayUsableAfterTheirDeletion) {
  TXMLIniFile Ini(FileName);
  ASSERT_TRUE(Ini.OpenNode(L"/Window", true));
  Ini.WriteInteger(L"Left", 5);
  const TXMLNodeRef Held = Ini.CurrentNode();
  ASSERT_TRUE(Ini.DeleteNode(L"Window", Ini.RootNode()));
  EXPECT_FALSE(Ini.NodeExists(L"/Window"));
  EXPECT_EQ(Held->NodeName(), L"Window");
  EXPECT_EQ(Ini.ReadInteger(L"Left", 0), 5) << "the current node is the deleted one";
  Ini.WriteInteger(L"Top", 6, Held);
  EXPECT_EQ(Ini.ReadInteger(L"Top", 0, Held), 6);
  Ini.UpdateFile();
  EXPECT_EQ(FileBytes(), Declaration + "<root>\n\t\n</root>\n") << "deleting leaves the whitespace around";
}

// Deleting leaves the indentation around the value behind; a reload drops it where it stands
// between elements, so the file does not grow at every cycle and the emptied section is as bare as
// any freshly loaded element. Beside other text, or as the whole text of a value, a reload would
// keep it: there it goes with the value.
TEST_F(TDocumentTest, ASectionNeitherGrowsNorGainsTextThroughCyclesOfCreatingAndDeleting) {
  // Each case runs four cycles of loading, writing Left, deleting it and saving. Cycle 0 may
  // reshape the file, for example by indenting a new section. From cycle 1 on, the reloaded
  // section must list only the names given, and the file must keep one size.
  const struct {
    const char* Name;
    const char* Start;  // no file yet when null
    const wchar_t* Section;
    std::vector<std::wstring> NamesAfterReload;
    const char* Final;
  } Cases[] = {
      {"a new section", nullptr, L"/Window", {}, "<root><Window>\n\t\t\n\t</Window></root>"},
      {"text after an element",
       "<root><Window/>note</root>",
       L"/",
       {L"Window", L"#text"},
       "<root><Window/>note</root>"},
      {"text alone", "<root><S>note</S></root>", L"/S", {L"#text"}, "<root><S>note</S></root>"},
      {"text on both sides of an element",
       "<root><S>a<X/>b</S></root>",
       L"/S",
       {L"#text", L"X", L"#text"},
       "<root><S>a<X/>b</S></root>"},
      {"a value used as a section", "<root><S Type=\"10\"/></root>", L"/S", {}, "<root><S Type=\"10\"/></root>"},
  };
  for (const auto& Case : Cases) {
    // Removes the previous case's file so that a case without Start begins with no file.
    DeleteFileW(FileName.c_str());
    if (Case.Start) PutFileBytes(Declaration + Case.Start + "\n");
    std::vector<std::size_t> Sizes;
    for (int Cycle = 0; Cycle < 4; ++Cycle) {
      TXMLIniFile Ini(FileName);
      ASSERT_TRUE(Ini.OpenNode(Case.Section, true)) << Case.Name;
      if (Cycle > 0) {
        std::vector<std::wstring> Names;
        Ini.GetNodeNames(Names);
        EXPECT_EQ(Names, Case.NamesAfterReload) << Case.Name << ", cycle " << Cycle;
        EXPECT_EQ(Ini.HasChildNodes(), !Case.NamesAfterReload.empty()) << Case.Name << ", cycle " << Cycle;
        EXPECT_EQ(Ini.ChildNodesCount(), static_cast<std::int32_t>(Case.NamesAfterReload.size()))
            << Case.Name << ", cycle " << Cycle;
      }
      Ini.WriteInteger(L"Left", Cycle);
      ASSERT_TRUE(Ini.DeleteNode(L"Left")) << Case.Name;
      Ini.UpdateFile();
      Sizes.push_back(FileBytes().size());
    }
    EXPECT_EQ(FileBytes(), Declaration + Case.Final + "\n") << Case.Name;
    // The sizes from cycle 1 on must all equal Sizes[1], so repeated cycles never add bytes.
    EXPECT_EQ(std::vector<std::size_t>(Sizes.begin() + 1, Sizes.end()), std::vector<std::size_t>(3, Sizes[1]))
        << Case.Name;
  }
}

// The indentation at a value's right would join text after it on a reload, so it goes too.
TEST_F(TDocumentTest, DeletingAValueBeforeTextTakesTheIndentationBetweenThem) {
  PutFileBytes(Declaration + "<root><S/></root>\n");
  TXMLIniFile Ini(FileName);
  ASSERT_TRUE(Ini.OpenNode(L"/S", false));
  Ini.WriteInteger(L"Left", 1);
  // The text is appended after Left, so deleting Left has to take away the indentation on its
  // right as well, leaving only "note".
  Ini.CurrentNode()->AppendChild(TXMLNode::CreateCharacterData(TXMLNodeKind::nkText, L"note"));
  ASSERT_TRUE(Ini.DeleteNode(L"Left"));
  Ini.UpdateFile();
  EXPECT_EQ(FileBytes(), Declaration + "<root><S>note</S></root>\n");
}

TEST_F(TDocumentTest, DeepPathsStopAtTheNestingLimitAndStayReadable) {
  std::wstring Deepest;  // one level above the limit, so that a value fits inside
  // With the root at level 1, the loop adds one E for each level from 2 to MaxElementDepth - 1,
  // which leaves the value V at level MaxElementDepth.
  for (int Level = 2; Level < MaxElementDepth; ++Level) Deepest += L"/E";
  {
    TXMLIniFile Ini(FileName);
    ASSERT_TRUE(Ini.OpenNode(Deepest, true));
    Ini.WriteString(L"V", L"deep");
    // Two more levels would pass the limit, so the store refuses to create them; the reload then
    // shows that the loader accepts the deepest file the store writes.
    EXPECT_THROW(Ini.OpenNode(L"E/E", true), TDocumentError);
    Ini.UpdateFile();
  }
  TXMLIniFile Ini(FileName);
  ASSERT_TRUE(Ini.OpenNode(Deepest, false));
  EXPECT_EQ(Ini.ReadString(L"V", L""), L"deep");
}

// A leading slash yields an empty first piece, and each unquoted slash starts a new piece. A quote
// opens quoting only at the start of a piece: a doubled quote inside stands for one quote, an
// unclosed quote runs to the end, text after the closing quote becomes its own piece, and a quote
// in mid-piece is literal.
TEST(LocationPathTest, SplitsIntoPiecesWithQuotes) {
  struct TCase {
    const wchar_t* Text;
    std::vector<std::wstring> Pieces;
  };
  const TCase Cases[] = {
      {L"", {L""}},
      {L"/", {L"", L""}},
      {L"/A/B/", {L"", L"A", L"B", L""}},
      {L"//", {L"", L"", L""}},
      {L"/ A /", {L"", L" A ", L""}},
      {L"/\"a/b\"/", {L"", L"a/b", L""}},
      {L"/\"say \"\"hi\"\"\"/", {L"", L"say \"hi\"", L""}},
      {L"/\"open/rest", {L"", L"open/rest"}},
      {L"/\"q\"tail/x/", {L"", L"q", L"tail", L"x", L""}},
      {L"/a\"b/", {L"", L"a\"b", L""}},
  };
  for (const auto& Case : Cases) EXPECT_EQ(SplitPieces(Case.Text, L'/'), Case.Pieces) << Case.Text;
}

// EndsWithSlash tests the character at a 1-based position: 1 and 3 are slashes in "/a/", 2 is not,
// and 0 and 4 lie outside the text. IncludeTrailingSlash appends a slash only when one is missing,
// so "" becomes "/".
TEST(LocationPathTest, TrailingSlashHelpers) {
  EXPECT_TRUE(EndsWithSlash(L"/a/", 3));
  EXPECT_TRUE(EndsWithSlash(L"/a/", 1));
  EXPECT_FALSE(EndsWithSlash(L"/a/", 2));
  EXPECT_FALSE(EndsWithSlash(L"/a/", 0));
  EXPECT_FALSE(EndsWithSlash(L"/a/", 4));
  EXPECT_EQ(IncludeTrailingSlash(L""), L"/");
  EXPECT_EQ(IncludeTrailingSlash(L"/a"), L"/a/");
  EXPECT_EQ(IncludeTrailingSlash(L"/a/"), L"/a/");
}

}  // namespace
