// The public node builders never make a tree that the writer would put into a file the reader
// refuses: such content is refused where it enters the tree, and a document without an element
// where it would be saved.
#include "settings/XMLDocument.h"
#include "settings/XMLIniFiles.h"
#include "settings/XMLWriter.h"
#include "tests/settings/SettingsFixture.h"

#include <functional>

namespace {

using namespace XMLIniFiles;

using TNodeRef = TXMLNode::TNodeRef;
using TNodeBuilderTest = TSettingsFileTest;

// Every character-data case below goes through this, so a case differs only in its kind and value;
// the node it returns is in no tree, and no case adds it to one.
TNodeRef Text(TXMLNodeKind Kind, const std::wstring& Value) { return TXMLNode::CreateCharacterData(Kind, Value); }

// Elements nested Levels deep, not in any tree yet; the deepest last.
std::pair<TNodeRef, TNodeRef> Chain(int Levels) {
  // The loop appends Levels - 1 children, each under the last. Chain(3) gives Top, a middle
  // element and Deepest, which is three elements. A Levels of 1 or less gives one element, with
  // Top and Deepest the same node.
  const TNodeRef Top = TXMLNode::CreateElement(L"E");
  TNodeRef Deepest = Top;
  for (int Level = 1; Level < Levels; ++Level) {
    const TNodeRef Child = TXMLNode::CreateElement(L"E");
    Deepest->AppendChild(Child);
    Deepest = Child;
  }
  return {Top, Deepest};
}

// Each case must throw TDocumentError from Build, and the document must serialize to the same
// bytes afterwards, so that a refusal is proved to leave no partial change behind.
TEST(NodeBuilderTest, ContentAFileCannotCarryIsRefusedAndChangesNothing) {
  using TKind = TXMLNodeKind;
  // Build gets the fresh document and its root element. Cases that make free-standing nodes ignore
  // both through auto& parameters.
  const struct {
    const char* Name;
    std::function<void(const TNodeRef& Document, const TNodeRef& Root)> Build;
  } Cases[] = {
      {"an empty element name", [](auto&, auto&) { TXMLNode::CreateElement(L""); }},
      {"an element name starting with a digit", [](auto&, auto&) { TXMLNode::CreateElement(L"1st"); }},
      {"an element name with a space", [](auto&, auto&) { TXMLNode::CreateElement(L"a b"); }},
      {"CDATA holding \"]]>\"", [](auto&, auto&) { Text(TKind::nkCData, L"a]]>b"); }},
      {"a comment holding \"--\"", [](auto&, auto&) { Text(TKind::nkComment, L"a--b"); }},
      {"a comment ending in \"-\"", [](auto&, auto&) { Text(TKind::nkComment, L"a-"); }},
      {"text with a control character", [](auto&, auto&) { Text(TKind::nkText, L"a\x01"); }},
      {"a comment with a lone surrogate", [](auto&, auto&) { Text(TKind::nkComment, L"a\xDC00"); }},
      {"character data of the element kind", [](auto&, auto&) { Text(TKind::nkElement, L"x"); }},
      {"a processing instruction named \"xml\"",
       [](auto&, auto&) { TXMLNode::CreateProcessingInstruction(L"xml", L""); }},
      {"a processing instruction named \"XmL\"",
       [](auto&, auto&) { TXMLNode::CreateProcessingInstruction(L"XmL", L"v"); }},
      {"a processing instruction target with a space",
       [](auto&, auto&) { TXMLNode::CreateProcessingInstruction(L"a b", L""); }},
      {"processing instruction data holding \"?>\"",
       [](auto&, auto&) { TXMLNode::CreateProcessingInstruction(L"t", L"a?>b"); }},
      {"processing instruction data starting with a space",
       [](auto&, auto&) { TXMLNode::CreateProcessingInstruction(L"t", L" a"); }},
      {"an attribute name starting with a digit",
       [](auto&, const TNodeRef& Root) {
         // The name "1a" starts with a digit. The value is harmless, so only the name can cause
         // the refusal.
         Root->AppendAttribute({L"1a", L"x"});
       }},
      {"an attribute value with a control character",
       [](auto&, const TNodeRef& Root) {
         Root->AppendAttribute({L"b", L"\x02"});
       }},
      {"a repeated attribute",
       [](auto&, const TNodeRef& Root) {
         // The loop below gives Root the attribute a="1" before each case, so appending "a" again
         // is the repeat.
         Root->AppendAttribute({L"a", L"2"});
       }},
      {"an attribute of a text node",
       [](auto&, auto&) {
         // The attribute goes onto a text node that is in no tree. The refusal comes from the
         // node's kind, not from where the node sits.
         Text(TKind::nkText, L"t")->AppendAttribute({L"a", L"1"});
       }},
      {"a node that is in the tree already",
       [](auto&, const TNodeRef& Root) { Root->AppendChild(Root->FindChildElement(L"V")); }},
      {"an element into itself",
       [](auto&, auto&) {
         // Appending an element to itself would make a one-node cycle.
         const TNodeRef Element = TXMLNode::CreateElement(L"E");
         Element->AppendChild(Element);
       }},
      {"an element into its own child",
       [](auto&, auto&) {
         // Chain(3) is Top, then a middle element, then Deepest. Appending Top under Deepest would
         // put Top below its own grandchild.
         const auto [Top, Deepest] = Chain(3);
         Deepest->AppendChild(Top);
       }},
      {"a child of a text node",
       [](auto&, auto&) { Text(TKind::nkText, L"t")->AppendChild(TXMLNode::CreateElement(L"E")); }},
      {"text in the document",
       [](const TNodeRef& Document, auto&) { Document->AppendChild(Text(TKind::nkText, L"x")); }},
      {"CDATA in the document",
       [](const TNodeRef& Document, auto&) { Document->AppendChild(Text(TKind::nkCData, L"x")); }},
      {"a second element in the document",
       [](const TNodeRef& Document, auto&) { Document->AppendChild(TXMLNode::CreateElement(L"second")); }},
      {"a document as a child", [](auto&, const TNodeRef& Root) { Root->AppendChild(TXMLNode::CreateDocument()); }},
      {"no node", [](auto&, const TNodeRef& Root) { Root->AppendChild(nullptr); }},
      {"nesting beyond the limit",
       [](auto&, const TNodeRef& Root) { Root->AppendChild(Chain(MaxElementDepth).first); }},
  };
  // Each case gets a fresh document with a root that holds a="1" and a child V. The
  // repeated-attribute case and the already-in-the-tree case depend on these. A case that did
  // change its tree therefore cannot spoil the next. Root sits at depth 1, so
  // Chain(MaxElementDepth) under it reaches MaxElementDepth + 1 levels, one past the limit.
  for (const auto& Case : Cases) {
    const TNodeRef Document = TXMLNode::CreateDocument();
    const TNodeRef Root = Document->AddChildElement(L"root");
    Root->AppendAttribute({L"a", L"1"});
    Root->AppendChild(TXMLNode::CreateElement(L"V"));
    // This is the snapshot that the refusal must leave untouched, byte for byte.
    const std::string Before = SerializeXMLDocument(*Document);
    EXPECT_THROW(Case.Build(Document, Root), TDocumentError) << Case.Name;
    EXPECT_EQ(SerializeXMLDocument(*Document), Before) << Case.Name;
  }
}

// The edges of what the builders take: a file of them loads as the same tree.
TEST(NodeBuilderTest, WhatTheBuildersTakeReadsBackAsBuilt) {
  using TKind = TXMLNodeKind;
  // Each node here sits just inside a refusal from the first test. The comment holds a "-" that is
  // neither doubled nor last. The target "xml-stylesheet" starts with xml but is not that name.
  // The CDATA holds "]]" without ">". The text holds "]]>" and a CR, which the writer must escape.
  const TNodeRef Document = TXMLNode::CreateDocument();
  Document->AppendChild(Text(TKind::nkComment, L"a-b"));
  Document->AppendChild(TXMLNode::CreateProcessingInstruction(L"xml-stylesheet", L"href=\"s.css\""));
  const TNodeRef Root = TXMLNode::CreateElement(L"n:root");
  Root->AppendAttribute({L"xmlns:n", L"urn:x"});
  // There are 17 attributes, each holding <, &, ", a tab, a newline, a CR and >. Every one of
  // these characters must be escaped so that the reader gets the same value back.
  for (int I = 0; I < 17; ++I) Root->AppendAttribute({L"a" + std::to_wstring(I), L"<&\"\t\n\r>"});
  Document->AppendChild(Root);
  // Chain(MaxElementDepth - 1) under the root reaches exactly MaxElementDepth levels. That is the
  // deepest nesting allowed, one short of the refused case.
  for (const TNodeRef& Child : {Text(TKind::nkText, L"t ]]> \r"), Text(TKind::nkCData, L"]] <&>"),
                                Text(TKind::nkComment, L""), TXMLNode::CreateProcessingInstruction(L"t", L""),
                                TXMLNode::CreateElement(L"n:Item"), Chain(MaxElementDepth - 1).first})
    Root->AppendChild(Child);
  // Load and then save again. Equal bytes show that the reader accepted every node and rebuilt the
  // same tree.
  const std::string Saved = SerializeXMLDocument(*Document);
  TXMLDocument Loaded;
  ASSERT_NO_THROW(Loaded.LoadFromBytes(Saved, L"built"));
  EXPECT_EQ(Loaded.SaveToBytes(), Saved);
}

// A document with no element throws both on a save to the file and on a save to bytes. The file
// already on disk keeps its bytes, and the folder gains no other entry.
TEST_F(TNodeBuilderTest, ADocumentWithoutAnElementIsNotSavedAndTheFileStaysWhole) {
  const std::string Old = Declaration + "<root><A Type=\"9\">1</A></root>\n";
  PutFileBytes(Old);
  TXMLDocument Empty;
  EXPECT_THROW(Empty.SaveToFile(FileName), TDocumentError);
  EXPECT_THROW(Empty.SaveToBytes(), TDocumentError);
  EXPECT_EQ(FileBytes(), Old);
  EXPECT_EQ(FolderEntries(), std::vector<std::wstring>{L"Settings.xml"});
}

TEST_F(TNodeBuilderTest, TheDocumentElementIsNeverDeleted) {
  const std::string Old = Declaration + "<root><A Type=\"9\">1</A></root>\n";
  PutFileBytes(Old);
  TXMLIniFile Ini(FileName);
  const TNodeRef DocumentNode = Ini.XMLDocument()->DocumentNode();
  // Deleting the document element returns false. The same element is still the root, the document
  // is not marked modified, and its values can still be read.
  EXPECT_FALSE(Ini.DeleteNode(L"root", DocumentNode));
  EXPECT_EQ(Ini.XMLDocument()->DocumentElement(), Ini.RootNode());
  EXPECT_FALSE(Ini.XMLDocument()->Modified());
  EXPECT_EQ(Ini.ReadInteger(L"A", 0), 1);
  // A name with no matching child counts as done, even directly under the document node.
  EXPECT_TRUE(Ini.DeleteNode(L"other", DocumentNode)) << "a missing child is no error, at the top too";
  // Nothing was changed, so the file still holds the old bytes after the update.
  Ini.UpdateFile();
  EXPECT_EQ(FileBytes(), Old);
}

}  // namespace
