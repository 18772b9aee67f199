#include "settings/XMLNode.h"

#include "common/DecimalText.h"
#include "settings/SettingsErrors.h"
#include "settings/TextCodec.h"
#include "settings/XMLNameIndex.h"

#include <algorithm>
#include <new>
#include <utility>

namespace XMLIniFiles {

namespace {

// Below this many children a scan is cheaper than keeping an index.
constexpr std::size_t IndexThreshold = 16;

bool IsWhitespaceOnly(const std::wstring& Text) { return Text.find_first_not_of(L" \t\r\n") == std::wstring::npos; }

bool IsTextKind(TXMLNodeKind Kind) { return Kind == TXMLNodeKind::nkText || Kind == TXMLNodeKind::nkCData; }

// Holes left by removals are no elements.
bool IsElement(const TXMLNode::TNodeRef& Child) { return Child && Child->Kind() == TXMLNodeKind::nkElement; }

bool IsBlankText(const TXMLNode::TNodeRef& Child) {
  return Child->Kind() == TXMLNodeKind::nkText && IsWhitespaceOnly(Child->NodeValue());
}

// A view, so that a caller with a fixed text builds no string of its own.
[[noreturn]] void Refuse(std::wstring_view What) { throw TDocumentError(std::wstring(What)); }

// The builders refuse in many places, most with a name in quotes.
[[noreturn]] void RefuseNamed(const wchar_t* Before, const std::wstring& Name, const wchar_t* After = L"") {
  Refuse(QuotedMessage(Before, Name, After));
}

[[noreturn]] void RefuseDeeper(const std::wstring& Name) {
  RefuseNamed(L"Element ", Name, (L" would nest deeper than " + DecimalText(MaxElementDepth) + L" levels").c_str());
}

bool IsXMLInAnyCase(const std::wstring& Name) {
  return Name.size() == 3 && (Name[0] | 0x20) == L'x' && (Name[1] | 0x20) == L'm' && (Name[2] | 0x20) == L'l';
}

}  // namespace

// Every builder makes its node here: once inlined, the shared block and its pool come with each.
[[gnu::noinline]] TXMLNode::TNodeRef TXMLNode::MakeNode(TXMLNodeKind Kind, std::wstring Name, std::wstring Value) {
  return std::allocate_shared<TXMLNode>(TNodeAllocator<TXMLNode>(), TKey(), Kind, std::move(Name), std::move(Value));
}

TXMLNode::TNodeRef TXMLNode::MakeElement(std::wstring Name) {
  return MakeNode(TXMLNodeKind::nkElement, std::move(Name), {});
}

[[gnu::noinline]] TXMLNode::TNodeRef TXMLNode::MakeCharacterData(TXMLNodeKind Kind, std::wstring Value) {
  const wchar_t* Name = Kind == TXMLNodeKind::nkCData     ? L"#cdata-section"
                        : Kind == TXMLNodeKind::nkComment ? L"#comment"
                                                          : L"#text";
  return MakeNode(Kind, Name, std::move(Value));
}

TXMLNode::TNodeRef TXMLNode::CreateDocument() { return MakeNode(TXMLNodeKind::nkDocument, L"#document", L""); }

TXMLNode::TNodeRef TXMLNode::CreateElement(std::wstring Name) {
  if (!IsXMLName(Name)) RefuseNamed(L"Invalid element name ", Name);
  return MakeElement(std::move(Name));
}

TXMLNode::TNodeRef TXMLNode::CreateCharacterData(TXMLNodeKind Kind, std::wstring Value) {
  if (!IsTextKind(Kind) && Kind != TXMLNodeKind::nkComment) Refuse(L"Only text, CDATA and comments are character data");
  if (!IsXMLText(Value)) Refuse(L"Character data holds characters XML cannot carry");
  if (Kind == TXMLNodeKind::nkCData && Value.find(L"]]>") != std::wstring::npos)
    Refuse(L"A CDATA section cannot hold \"]]>\"");
  if (Kind == TXMLNodeKind::nkComment && (Value.find(L"--") != std::wstring::npos || Value.ends_with(L'-')))
    Refuse(L"A comment cannot hold \"--\" or end in \"-\"");
  return MakeCharacterData(Kind, std::move(Value));
}

TXMLNode::TNodeRef TXMLNode::CreateProcessingInstruction(std::wstring Target, std::wstring Data) {
  if (!IsXMLName(Target) || IsXMLInAnyCase(Target)) RefuseNamed(L"Invalid processing instruction target ", Target);
  if (!IsXMLText(Data) || Data.find(L"?>") != std::wstring::npos || Data.find_first_of(L" \t\r\n") == 0)
    RefuseNamed(L"The data of the processing instruction ", Target, L" cannot be written as it is");
  return MakeNode(TXMLNodeKind::nkProcessingInstruction, std::move(Target), std::move(Data));
}

TXMLNode::TXMLNode(TKey, TXMLNodeKind Kind, std::wstring Name, std::wstring Value)
    : FKind(Kind), FName(std::move(Name)), FValue(std::move(Value)) {}

// Takes deep trees apart one level at a time, so freeing them never recurses. The children of a
// node about to go are moved into whichever of the two lists has room for the other, so the work
// list seldom needs memory of its own. Nodes go first to last: the heap frees blocks in the order
// they were taken much faster than backwards.
TXMLNode::~TXMLNode() {
  TNodeList Pending = std::move(FChildren);
  std::reverse(Pending.begin(), Pending.end());
  while (!Pending.empty()) {
    TNodeRef Node = std::move(Pending.back());
    Pending.pop_back();
    if (!Node) continue;
    Node->FParent = nullptr;
    if (Node.use_count() != 1 || Node->FChildren.empty()) continue;
    TNodeList& Inner = Node->FChildren;
    if (Pending.capacity() - Pending.size() < Inner.size() && Inner.capacity() - Inner.size() >= Pending.size()) {
      Pending.swap(Inner);
      std::reverse(Pending.begin(), Pending.end());
      Pending.insert(Pending.end(), std::make_move_iterator(Inner.begin()), std::make_move_iterator(Inner.end()));
    } else {
      std::reverse(Inner.begin(), Inner.end());
      Pending.insert(Pending.end(), std::make_move_iterator(Inner.begin()), std::make_move_iterator(Inner.end()));
    }
    Inner.clear();
  }
}

int TXMLNode::Depth() const noexcept {
  int Result = 0;
  for (const TXMLNode* Node = FParent; Node; Node = Node->FParent) ++Result;
  return FKind == TXMLNodeKind::nkDocument ? 0 : Result;
}

const TXMLNode::TNodeList& TXMLNode::Children() const {
  CloseHoles();
  return FChildren;
}

void TXMLNode::CloseHoles() const {
  if (FHoles == 0) return;
  std::erase(FChildren, nullptr);
  for (std::size_t I = 0; I < FChildren.size(); ++I) FChildren[I]->FPosition = I;
  FHoles = 0;
}

const TXMLNode::TNodeRef& TXMLNode::ChildNode(std::size_t Index) const {
  CloseHoles();
  if (Index >= FChildren.size())
    RefuseNamed((L"List index out of bounds (" + DecimalText(Index) + L"): ").c_str(), FName,
                (L" has " + DecimalText(FChildren.size()) + L" child nodes").c_str());
  return FChildren[Index];
}

std::wstring_view TXMLNode::LocalName() const noexcept {
  const std::wstring_view Name = FName;
  const auto Colon = Name.find(L':');
  return Colon == std::wstring_view::npos ? Name : Name.substr(Colon + 1);
}

void TXMLNode::IndexChild(TXMLNode* Child) const {
  FIndex->Add(Child->FName, Child);
  const std::wstring_view Local = Child->LocalName();
  if (Local.size() != Child->FName.size()) FIndex->Add(Local, Child);
}

TXMLNode::TNodeRef TXMLNode::FindChildElement(const std::wstring& Name) const {
  if (!FIndex && FChildren.size() >= IndexThreshold) {
    const auto Elements = std::count_if(FChildren.begin(), FChildren.end(), IsElement);
    FIndex = std::make_unique<TXMLNameIndex>(static_cast<std::size_t>(Elements));
    for (const auto& Child : FChildren)
      if (IsElement(Child)) IndexChild(Child.get());
  }
  if (FIndex) {
    TXMLNode* Found = FIndex->Find(Name);
    // A child is always held by its parent's list, so the lock finds it; unlike
    // shared_from_this it has no throwing path, whose code brings in the runtime's guards.
    return Found ? Found->weak_from_this().lock() : nullptr;
  }
  for (const auto& Child : FChildren)
    if (IsElement(Child) && (Child->FName == Name || Child->LocalName() == Name)) return Child;
  return nullptr;
}

TXMLNode::TNodeRef TXMLNode::DocumentElement() const {
  for (const auto& Child : FChildren)
    if (IsElement(Child)) return Child;
  return nullptr;
}

bool TXMLNode::HasChildElements() const noexcept {
  for (const auto& Child : FChildren)
    if (IsElement(Child)) return true;
  return false;
}

// The list first: memory that runs out there changes nothing. An index that cannot take the
// child goes, and the next lookup builds it again.
[[gnu::noinline]] void TXMLNode::Adopt(TNodeRef Child) {
  TXMLNode& Node = *Child;
  FChildren.push_back(std::move(Child));
  Node.FParent = this;
  Node.FPosition = FChildren.size() - 1;
  if (Node.FKind == TXMLNodeKind::nkText && !IsWhitespaceOnly(Node.FValue)) ++FNonBlankTexts;
  if (FIndex && Node.FKind == TXMLNodeKind::nkElement) {
    try {
      IndexChild(&Node);
    } catch (const std::bad_alloc&) {
      FIndex.reset();
    }
  }
}

// The elements from this node up to the top of its tree; a tree not in a document yet counts
// its top element, which will sit at depth 1.
int TXMLNode::ElementLevels() const noexcept {
  int Levels = 0;
  for (const TXMLNode* Node = this; Node; Node = Node->FParent)
    if (Node->FKind == TXMLNodeKind::nkElement) ++Levels;
  return Levels;
}

namespace {

// The nesting of elements in a tree, its top counted when it is an element.
int ElementHeight(const TXMLNode& Top) {
  int Height = 0;
  std::vector<std::pair<const TXMLNode*, int>> Pending = {{&Top, 1}};
  while (!Pending.empty()) {
    const auto [Node, Level] = Pending.back();
    Pending.pop_back();
    if (Node->Kind() != TXMLNodeKind::nkElement) continue;
    Height = std::max(Height, Level);
    for (const auto& Child : Node->Children()) Pending.push_back({Child.get(), Level + 1});
  }
  return Height;
}

}  // namespace

void TXMLNode::AppendChild(TNodeRef Child) {
  if (!Child) Refuse(L"There is no node to append");
  if (FKind != TXMLNodeKind::nkElement && FKind != TXMLNodeKind::nkDocument)
    RefuseNamed(L"Cannot append a node to a node of type ", FName);
  if (Child->FKind == TXMLNodeKind::nkDocument || Child->FParent)
    RefuseNamed(L"The node ", Child->FName, L" is a document or in a tree already");
  for (const TXMLNode* Node = this; Node; Node = Node->FParent)
    if (Node == Child.get()) RefuseNamed(L"The node ", Child->FName, L" cannot hold itself");
  if (FKind == TXMLNodeKind::nkDocument &&
      (IsTextKind(Child->FKind) || (Child->FKind == TXMLNodeKind::nkElement && DocumentElement())))
    RefuseNamed(L"The document holds one element, comments and processing instructions only: ", Child->FName);
  if (Child->FKind == TXMLNodeKind::nkElement && ElementLevels() + ElementHeight(*Child) > MaxElementDepth)
    RefuseDeeper(Child->FName);
  Adopt(std::move(Child));
}

void TXMLNode::RequireElement(const wchar_t* Action) const {
  if (FKind != TXMLNodeKind::nkElement)
    RefuseNamed((std::wstring(L"Cannot ") + Action + L" a node of type ").c_str(), FName);
}

TXMLNode::TNodeRef TXMLNode::AddChildElement(const std::wstring& Name) {
  if (!IsXMLLocalName(Name)) RefuseNamed(L"Invalid element name ", Name);
  // The document element goes in as it is; any other element on a line of its own, indented.
  const bool InDocument = FKind == TXMLNodeKind::nkDocument;
  std::wstring LineBreak;
  if (InDocument) {
    if (DocumentElement()) RefuseNamed(L"The document already has an element: ", Name);
  } else {
    RequireElement(L"add an element to");
    const int ParentDepth = Depth();
    if (ParentDepth >= MaxElementDepth) RefuseDeeper(Name);
    LineBreak.assign(static_cast<std::size_t>(std::max(ParentDepth, 1)), L'\t');
    LineBreak[0] = L'\n';
    if (ChildCount() == 0) Adopt(MakeCharacterData(TXMLNodeKind::nkText, LineBreak));
    Adopt(MakeCharacterData(TXMLNodeKind::nkText, L"\t"));
  }
  auto Element = MakeElement(Name);
  Adopt(Element);
  if (!InDocument) Adopt(MakeCharacterData(TXMLNodeKind::nkText, std::move(LineBreak)));
  return Element;
}

bool TXMLNode::RemoveChildElement(const std::wstring& Name) {
  const TNodeRef Child = FindChildElement(Name);
  if (!Child) return false;
  if (FKind == TXMLNodeKind::nkDocument) RefuseNamed(L"The document element ", Name, L" cannot be removed");
  if (FNonBlankTexts > 0 || HasAttribute(ValueTypeAttribute)) RemoveIndentationAround(Child->FPosition);
  FChildren[Child->FPosition].reset();
  ++FHoles;
  if (FIndex) UnindexChild(*Child, Child->FPosition + 1);
  Child->FParent = nullptr;
  if (FHoles * 2 > FChildren.size()) CloseHoles();
  return true;
}

// A reload drops whitespace-only text between elements, but joins it to text beside it and
// keeps it as the whole text of a value: left there, it would make the file grow at every
// cycle of creating, deleting and saving. There it goes with the element.
void TXMLNode::RemoveIndentationAround(std::size_t At) {
  auto IsBlankOrHole = [](const TNodeRef& Node) { return !Node || IsBlankText(Node); };
  std::size_t First = At, End = At + 1;
  while (First > 0 && IsBlankOrHole(FChildren[First - 1])) --First;
  while (End < FChildren.size() && IsBlankOrHole(FChildren[End])) ++End;
  // Text beside the run is not blank, or the run would have taken it in.
  const bool JoinsText = (First > 0 && FChildren[First - 1]->FKind == TXMLNodeKind::nkText) ||
                         (End < FChildren.size() && FChildren[End]->FKind == TXMLNodeKind::nkText);
  const bool BecomesValue = First == 0 && End == FChildren.size() && HasAttribute(ValueTypeAttribute);
  if (!JoinsText && !BecomesValue) return;
  for (std::size_t I = First; I < End; ++I) {
    if (I == At || !FChildren[I]) continue;
    FChildren[I]->FParent = nullptr;
    FChildren[I].reset();
    ++FHoles;
  }
}

void TXMLNode::UnindexChild(const TXMLNode& Child, std::size_t From) {
  UnindexKey(Child, Child.FName, From);
  const std::wstring_view Local = Child.LocalName();
  if (Local.size() != Child.FName.size()) UnindexKey(Child, Local, From);
}

// The index files each key under its first child; when that child leaves, the next child of
// the key, which can only come after it, takes its place. Only a key that several children
// share needs that search.
void TXMLNode::UnindexKey(const TXMLNode& Child, std::wstring_view Key, std::size_t From) {
  if (FIndex->Find(Key) != &Child || FIndex->CountOf(Key) == 1) {
    FIndex->DropOne(Key);
    return;
  }
  for (std::size_t I = From; I < FChildren.size(); ++I) {
    if (!IsElement(FChildren[I])) continue;
    const TXMLNode& Later = *FChildren[I];
    const std::wstring_view Own = Later.FName == Key ? std::wstring_view(Later.FName) : Later.LocalName();
    if (Own != Key) continue;
    FIndex->ReplaceFirst(Own, FChildren[I].get());
    return;
  }
}

void TXMLNode::RemoveWhitespaceText() {
  CloseHoles();
  std::size_t Kept = 0;
  for (std::size_t I = 0; I < FChildren.size(); ++I) {
    TXMLNode& Child = *FChildren[I];
    if (Child.FKind == TXMLNodeKind::nkText && IsWhitespaceOnly(Child.FValue)) {
      Child.FParent = nullptr;
      continue;
    }
    Child.FPosition = Kept;
    if (Kept != I) FChildren[Kept] = std::move(FChildren[I]);
    ++Kept;
  }
  FChildren.erase(FChildren.begin() + static_cast<std::ptrdiff_t>(Kept), FChildren.end());
}

std::wstring TXMLNode::Text() const {
  std::wstring Scratch;
  const std::wstring& Result = Text(Scratch);
  if (&Result == &Scratch) return Scratch;
  return Result;
}

const std::wstring& TXMLNode::Text(std::wstring& Scratch) const {
  RequireElement(L"read the text of");
  const TXMLNode* Single = nullptr;
  std::size_t Holders = 0;
  for (const auto& Child : FChildren) {
    if (!Child) continue;
    if (Child->FKind == TXMLNodeKind::nkElement) RefuseNamed(L"Element ", FName, L" holds elements, not a value");
    if (IsTextKind(Child->FKind) && ++Holders == 1) Single = Child.get();
  }
  if (Holders == 1) return Single->FValue;
  Scratch.clear();
  for (const auto& Child : FChildren)
    if (Child && IsTextKind(Child->FKind)) Scratch += Child->FValue;
  return Scratch;
}

void TXMLNode::SetText(std::wstring Value) {
  RequireElement(L"set the text of");
  if (HasChildElements()) RefuseNamed(L"Element ", FName, L" holds elements, not a value");
  if (!IsXMLText(Value)) RefuseNamed(L"The text for ", FName, L" holds characters XML cannot carry");
  for (auto& Child : FChildren)
    if (Child) Child->FParent = nullptr;
  FChildren.clear();
  FHoles = 0;
  FNonBlankTexts = 0;
  FIndex.reset();
  if (!Value.empty()) Adopt(MakeCharacterData(TXMLNodeKind::nkText, std::move(Value)));
}

std::wstring TXMLNode::GetAttribute(std::wstring_view Name) const {
  for (const auto& Attribute : FAttributes)
    if (Attribute.Name == Name) return Attribute.Value;
  return L"";
}

bool TXMLNode::HasAttribute(std::wstring_view Name) const {
  for (const auto& Attribute : FAttributes)
    if (Attribute.Name == Name) return true;
  return false;
}

void TXMLNode::AppendAttribute(TXMLAttribute Attribute) {
  RequireElement(L"add an attribute to");
  if (!IsXMLName(Attribute.Name)) RefuseNamed(L"Invalid attribute name ", Attribute.Name);
  if (!IsXMLText(Attribute.Value)) RefuseNamed(L"Attribute ", Attribute.Name, L" holds characters XML cannot carry");
  if (HasAttribute(Attribute.Name))
    RefuseNamed((L"Element \"" + FName + L"\" has the attribute ").c_str(), Attribute.Name);
  AdoptAttribute(std::move(Attribute));
}

void TXMLNode::SetAttribute(const std::wstring& Name, const std::wstring& Value) {
  RequireElement(L"set an attribute of");
  if (!IsXMLLocalName(Name)) RefuseNamed(L"Invalid attribute name ", Name);
  if (!IsXMLText(Value)) RefuseNamed(L"Attribute ", Name, L" holds characters XML cannot carry");
  for (auto& Attribute : FAttributes)
    if (Attribute.Name == Name) {
      Attribute.Value = Value;
      return;
    }
  FAttributes.push_back({Name, Value});
}

}  // namespace XMLIniFiles
