#include "settings/XMLNode.h"

#include "settings/SettingsErrors.h"
#include "settings/TextCodec.h"

#include <algorithm>

namespace {

// Below this many children a scan is cheaper than keeping an index.
constexpr std::size_t IndexThreshold = 16;

bool IsWhitespaceOnly(const std::wstring& Text) { return Text.find_first_not_of(L" \t\r\n") == std::wstring::npos; }

std::wstring Quoted(const std::wstring& Name) { return L"\"" + Name + L"\""; }

}  // namespace

TXMLNode::TNodeRef TXMLNode::CreateDocument() {
  return std::make_shared<TXMLNode>(TXMLNodeKind::nkDocument, L"#document", L"");
}

TXMLNode::TNodeRef TXMLNode::CreateElement(const std::wstring& Name) {
  return std::make_shared<TXMLNode>(TXMLNodeKind::nkElement, Name, L"");
}

TXMLNode::TNodeRef TXMLNode::CreateCharacterData(TXMLNodeKind Kind, const std::wstring& Value) {
  const wchar_t* Name = Kind == TXMLNodeKind::nkCData     ? L"#cdata-section"
                        : Kind == TXMLNodeKind::nkComment ? L"#comment"
                                                          : L"#text";
  return std::make_shared<TXMLNode>(Kind, Name, Value);
}

TXMLNode::TNodeRef TXMLNode::CreateProcessingInstruction(const std::wstring& Target, const std::wstring& Data) {
  return std::make_shared<TXMLNode>(TXMLNodeKind::nkProcessingInstruction, Target, Data);
}

TXMLNode::TXMLNode(TXMLNodeKind Kind, std::wstring Name, std::wstring Value)
    : FKind(Kind), FName(std::move(Name)), FValue(std::move(Value)) {}

// Takes deep trees apart one level at a time, so freeing them never recurses.
TXMLNode::~TXMLNode() {
  std::vector<TNodeRef> Pending = std::move(FChildren);
  while (!Pending.empty()) {
    TNodeRef Node = std::move(Pending.back());
    Pending.pop_back();
    if (Node.use_count() == 1) {
      for (auto& Child : Node->FChildren) Pending.push_back(std::move(Child));
      Node->FChildren.clear();
    }
  }
}

int TXMLNode::Depth() const noexcept {
  int Result = 0;
  for (TNodeRef Node = ParentNode(); Node; Node = Node->ParentNode()) ++Result;
  return FKind == TXMLNodeKind::nkDocument ? 0 : Result;
}

const TXMLNode::TNodeRef& TXMLNode::ChildNode(std::size_t Index) const {
  if (Index >= FChildren.size())
    throw TDocumentError(L"List index out of bounds (" + std::to_wstring(Index) + L"): " + Quoted(FName) + L" has " +
                         std::to_wstring(FChildren.size()) + L" child nodes");
  return FChildren[Index];
}

std::wstring TXMLNode::LocalName() const {
  const auto Colon = FName.find(L':');
  return Colon == std::wstring::npos ? FName : FName.substr(Colon + 1);
}

void TXMLNode::IndexChild(TXMLNode* Child) const {
  (*FIndex)[Child->FName].push_back(Child);
  const std::wstring Local = Child->LocalName();
  if (Local != Child->FName) (*FIndex)[Local].push_back(Child);
}

void TXMLNode::UnindexChild(TXMLNode* Child) const {
  auto Drop = [&](const std::wstring& Key) {
    auto Found = FIndex->find(Key);
    if (Found == FIndex->end()) return;
    auto& List = Found->second;
    List.erase(std::find(List.begin(), List.end(), Child));
    if (List.empty()) FIndex->erase(Found);
  };
  Drop(Child->FName);
  const std::wstring Local = Child->LocalName();
  if (Local != Child->FName) Drop(Local);
}

TXMLNode::TNodeRef TXMLNode::FindChildElement(const std::wstring& Name) const {
  if (!FIndex && FChildren.size() >= IndexThreshold) {
    FIndex = std::make_unique<TNameIndex>();
    for (const auto& Child : FChildren)
      if (Child->FKind == TXMLNodeKind::nkElement) IndexChild(Child.get());
  }
  if (FIndex) {
    auto Found = FIndex->find(Name);
    return Found == FIndex->end() ? nullptr : Found->second.front()->shared_from_this();
  }
  for (const auto& Child : FChildren)
    if (Child->FKind == TXMLNodeKind::nkElement && (Child->FName == Name || Child->LocalName() == Name)) return Child;
  return nullptr;
}

TXMLNode::TNodeRef TXMLNode::DocumentElement() const {
  for (const auto& Child : FChildren)
    if (Child->FKind == TXMLNodeKind::nkElement) return Child;
  return nullptr;
}

bool TXMLNode::HasChildElements() const noexcept {
  return std::any_of(FChildren.begin(), FChildren.end(),
                     [](const TNodeRef& Child) { return Child->FKind == TXMLNodeKind::nkElement; });
}

void TXMLNode::AppendChild(TNodeRef Child) {
  Child->FParent = weak_from_this();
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
  if (FChildren.empty()) AppendChild(CreateCharacterData(TXMLNodeKind::nkText, LineBreak));
  AppendChild(CreateCharacterData(TXMLNodeKind::nkText, L"\t"));
  auto Element = CreateElement(Name);
  AppendChild(Element);
  AppendChild(CreateCharacterData(TXMLNodeKind::nkText, LineBreak));
  return Element;
}

bool TXMLNode::RemoveChildElement(const std::wstring& Name) {
  const TNodeRef Child = FindChildElement(Name);
  if (!Child) return false;
  if (FIndex) UnindexChild(Child.get());
  FChildren.erase(std::find(FChildren.begin(), FChildren.end(), Child));
  Child->FParent.reset();
  return true;
}

void TXMLNode::RemoveWhitespaceText() {
  std::erase_if(FChildren, [](const TNodeRef& Child) {
    return Child->FKind == TXMLNodeKind::nkText && IsWhitespaceOnly(Child->FValue);
  });
}

std::wstring TXMLNode::Text() const {
  RequireElement(L"read the text of");
  std::wstring Result;
  for (const auto& Child : FChildren) {
    if (Child->FKind == TXMLNodeKind::nkElement)
      throw TDocumentError(L"Element " + Quoted(FName) + L" holds elements, not a value");
    if (Child->FKind == TXMLNodeKind::nkText || Child->FKind == TXMLNodeKind::nkCData) Result += Child->FValue;
  }
  return Result;
}

void TXMLNode::SetText(const std::wstring& Value) {
  RequireElement(L"set the text of");
  if (HasChildElements()) throw TDocumentError(L"Element " + Quoted(FName) + L" holds elements, not a value");
  if (!IsXMLText(Value)) throw TDocumentError(L"The text for " + Quoted(FName) + L" holds characters XML cannot carry");
  for (auto& Child : FChildren) Child->FParent.reset();
  FChildren.clear();
  FIndex.reset();
  if (!Value.empty()) AppendChild(CreateCharacterData(TXMLNodeKind::nkText, Value));
}

std::wstring TXMLNode::GetAttribute(const std::wstring& Name) const {
  for (const auto& Attribute : FAttributes)
    if (Attribute.Name == Name) return Attribute.Value;
  return L"";
}

bool TXMLNode::HasAttribute(const std::wstring& Name) const {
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
