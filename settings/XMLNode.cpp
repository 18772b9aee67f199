#include "settings/XMLNode.h"

#include "settings/SettingsErrors.h"
#include "settings/TextCodec.h"
#include "settings/XMLNameIndex.h"

#include <algorithm>

namespace XMLIniFiles {

namespace {

// Below this many children a scan is cheaper than keeping an index.
constexpr std::size_t IndexThreshold = 16;

bool IsWhitespaceOnly(const std::wstring& Text) { return Text.find_first_not_of(L" \t\r\n") == std::wstring::npos; }

bool IsTextKind(TXMLNodeKind Kind) { return Kind == TXMLNodeKind::nkText || Kind == TXMLNodeKind::nkCData; }

// Holes left by removals are no elements.
bool IsElement(const TXMLNode::TNodeRef& Child) { return Child && Child->Kind() == TXMLNodeKind::nkElement; }

std::wstring Quoted(const std::wstring& Name) { return L"\"" + Name + L"\""; }

template <typename... TArguments>
TXMLNode::TNodeRef MakeNode(TArguments&&... Arguments) {
  return std::allocate_shared<TXMLNode>(TNodeAllocator<TXMLNode>(), std::forward<TArguments>(Arguments)...);
}

}  // namespace

TXMLNode::TNodeRef TXMLNode::CreateDocument() {
  return MakeNode(TXMLNodeKind::nkDocument, L"#document", L"");
}

TXMLNode::TNodeRef TXMLNode::CreateElement(std::wstring Name) {
  return MakeNode(TXMLNodeKind::nkElement, std::move(Name), std::wstring());
}

TXMLNode::TNodeRef TXMLNode::CreateCharacterData(TXMLNodeKind Kind, std::wstring Value) {
  const wchar_t* Name = Kind == TXMLNodeKind::nkCData     ? L"#cdata-section"
                        : Kind == TXMLNodeKind::nkComment ? L"#comment"
                                                          : L"#text";
  return MakeNode(Kind, Name, std::move(Value));
}

TXMLNode::TNodeRef TXMLNode::CreateProcessingInstruction(std::wstring Target, std::wstring Data) {
  return MakeNode(TXMLNodeKind::nkProcessingInstruction, std::move(Target), std::move(Data));
}

TXMLNode::TXMLNode(TXMLNodeKind Kind, std::wstring Name, std::wstring Value)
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
      Pending.insert(Pending.end(), std::make_move_iterator(Inner.rbegin()), std::make_move_iterator(Inner.rend()));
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
    throw TDocumentError(L"List index out of bounds (" + std::to_wstring(Index) + L"): " + Quoted(FName) + L" has " +
                         std::to_wstring(FChildren.size()) + L" child nodes");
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
    return Found ? Found->shared_from_this() : nullptr;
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

bool TXMLNode::HasChildElements() const noexcept { return std::any_of(FChildren.begin(), FChildren.end(), IsElement); }

void TXMLNode::AppendChild(TNodeRef Child) {
  Child->FParent = this;
  Child->FPosition = FChildren.size();
  if (FIndex && Child->FKind == TXMLNodeKind::nkElement) IndexChild(Child.get());
  FChildren.push_back(std::move(Child));
}

void TXMLNode::RequireElement(const wchar_t* Action) const {
  if (FKind != TXMLNodeKind::nkElement)
    throw TDocumentError(std::wstring(L"Cannot ") + Action + L" a node of type " + Quoted(FName));
}

TXMLNode::TNodeRef TXMLNode::AddChildElement(const std::wstring& Name) {
  if (!IsXMLLocalName(Name)) throw TDocumentError(L"Invalid element name " + Quoted(Name));
  if (FKind == TXMLNodeKind::nkDocument) {
    if (DocumentElement()) throw TDocumentError(L"The document already has an element: " + Quoted(Name));
    auto Element = CreateElement(Name);
    AppendChild(Element);
    return Element;
  }
  RequireElement(L"add an element to");
  const int ParentDepth = Depth();
  if (ParentDepth >= MaxElementDepth)
    throw TDocumentError(L"Element " + Quoted(Name) + L" would nest deeper than " + std::to_wstring(MaxElementDepth) +
                         L" levels");
  const std::wstring LineBreak = L"\n" + std::wstring(ParentDepth > 0 ? ParentDepth - 1 : 0, L'\t');
  if (ChildCount() == 0) AppendChild(CreateCharacterData(TXMLNodeKind::nkText, LineBreak));
  AppendChild(CreateCharacterData(TXMLNodeKind::nkText, L"\t"));
  auto Element = CreateElement(Name);
  AppendChild(Element);
  AppendChild(CreateCharacterData(TXMLNodeKind::nkText, LineBreak));
  return Element;
}

bool TXMLNode::RemoveChildElement(const std::wstring& Name) {
  const TNodeRef Child = FindChildElement(Name);
  if (!Child) return false;
  FChildren[Child->FPosition].reset();
  ++FHoles;
  if (FIndex) UnindexChild(*Child, Child->FPosition + 1);
  Child->FParent = nullptr;
  if (FHoles * 2 > FChildren.size()) CloseHoles();
  return true;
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
  std::erase_if(FChildren, [](const TNodeRef& Child) {
    const bool Remove = Child->FKind == TXMLNodeKind::nkText && IsWhitespaceOnly(Child->FValue);
    if (Remove) Child->FParent = nullptr;
    return Remove;
  });
  for (std::size_t I = 0; I < FChildren.size(); ++I) FChildren[I]->FPosition = I;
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
    if (Child->FKind == TXMLNodeKind::nkElement)
      throw TDocumentError(L"Element " + Quoted(FName) + L" holds elements, not a value");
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
  if (HasChildElements()) throw TDocumentError(L"Element " + Quoted(FName) + L" holds elements, not a value");
  if (!IsXMLText(Value)) throw TDocumentError(L"The text for " + Quoted(FName) + L" holds characters XML cannot carry");
  for (auto& Child : FChildren)
    if (Child) Child->FParent = nullptr;
  FChildren.clear();
  FHoles = 0;
  FIndex.reset();
  if (!Value.empty()) AppendChild(CreateCharacterData(TXMLNodeKind::nkText, std::move(Value)));
}

std::wstring TXMLNode::GetAttribute(std::wstring_view Name) const {
  for (const auto& Attribute : FAttributes)
    if (Attribute.Name == Name) return Attribute.Value;
  return L"";
}

bool TXMLNode::HasAttribute(std::wstring_view Name) const {
  return std::any_of(FAttributes.begin(), FAttributes.end(), [&](const auto& A) { return A.Name == Name; });
}

void TXMLNode::SetAttribute(const std::wstring& Name, const std::wstring& Value) {
  RequireElement(L"set an attribute of");
  if (!IsXMLLocalName(Name)) throw TDocumentError(L"Invalid attribute name " + Quoted(Name));
  if (!IsXMLText(Value)) throw TDocumentError(L"Attribute " + Quoted(Name) + L" holds characters XML cannot carry");
  for (auto& Attribute : FAttributes)
    if (Attribute.Name == Name) {
      Attribute.Value = Value;
      return;
    }
  FAttributes.push_back({Name, Value});
}

}  // namespace XMLIniFiles
