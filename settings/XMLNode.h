// One node of the settings document: the document itself, an element, text, CDATA, a comment
// or a processing instruction. Nodes are shared, so a reference outlives the node's removal.
#pragma once

#include "settings/NodePool.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace XMLIniFiles {

class TXMLNameIndex;
class TXMLParser;

enum class TXMLNodeKind { nkDocument, nkElement, nkText, nkCData, nkComment, nkProcessingInstruction };

struct TXMLAttribute {
  std::wstring Name;
  std::wstring Value;
};

// Deeper element nesting is refused on load and on append, so every file stays readable.
inline constexpr int MaxElementDepth = 1000;

// The attribute that marks an element as a value. Loading keeps whitespace-only text only as
// the whole text of a value, so that a string value " " survives a reload.
inline constexpr const wchar_t* ValueTypeAttribute = L"Type";

// A value element has one child and one attribute: lists of one come from the node pool too.
using TXMLAttributes = std::vector<TXMLAttribute, TNodeAllocator<TXMLAttribute>>;

// Every tree that the public builders make can be saved and reads back as it was built: they
// refuse with TDocumentError what a file cannot carry.
class TXMLNode : public std::enable_shared_from_this<TXMLNode> {
  // Only the node's own builders make nodes.
  class TKey {
    friend class TXMLNode;
    TKey() = default;
  };

 public:
  using TNodeRef = std::shared_ptr<TXMLNode>;
  using TNodeList = std::vector<TNodeRef, TNodeAllocator<TNodeRef>>;

  static TNodeRef CreateDocument();
  // Any XML name, a qualified one too (AddChildElement takes names without a prefix only).
  static TNodeRef CreateElement(std::wstring Name);
  // Text, CDATA (never holding "]]>") or a comment (never holding "--" nor ending in "-"), of
  // characters that XML allows.
  static TNodeRef CreateCharacterData(TXMLNodeKind Kind, std::wstring Value);
  // A target that is a name other than "xml" in any case, and data that neither starts with a
  // space (a load would drop it) nor holds "?>".
  static TNodeRef CreateProcessingInstruction(std::wstring Target, std::wstring Data);

  TXMLNode(TKey, TXMLNodeKind Kind, std::wstring Name, std::wstring Value);
  TXMLNode(const TXMLNode&) = delete;
  TXMLNode& operator=(const TXMLNode&) = delete;
  ~TXMLNode();

  TXMLNodeKind Kind() const noexcept { return FKind; }
  // An element's qualified name, a processing instruction's target, or "#text", "#cdata-section",
  // "#comment", "#document".
  const std::wstring& NodeName() const noexcept { return FName; }
  // The text of a text, CDATA or comment node, or the data of a processing instruction.
  const std::wstring& NodeValue() const noexcept { return FValue; }
  TNodeRef ParentNode() const noexcept { return FParent ? FParent->weak_from_this().lock() : nullptr; }
  // 1 for the document element, 2 for its children...; 0 for the document and for a detached tree's top.
  int Depth() const noexcept;

  bool HasChildNodes() const noexcept { return ChildCount() != 0; }
  std::size_t ChildCount() const noexcept { return FChildren.size() - FHoles; }
  const TNodeList& Children() const;
  // Raises TDocumentError for an index outside the list.
  const TNodeRef& ChildNode(std::size_t Index) const;
  // The first child element, in document order, whose qualified or local name is Name.
  TNodeRef FindChildElement(const std::wstring& Name) const;
  TNodeRef DocumentElement() const;
  bool HasChildElements() const noexcept;

  // Appends as it is, without indentation. Refused: a node in a tree already, one that holds
  // this node, a document, children of anything but an element or the document, text or CDATA
  // in the document or a second element there, and nesting beyond MaxElementDepth.
  void AppendChild(TNodeRef Child);
  // Appends a new element with indentation whitespace around it; raises TDocumentError for a bad
  // name, for a node that cannot hold elements, and beyond MaxElementDepth.
  TNodeRef AddChildElement(const std::wstring& Name);
  // Removes the first child element called Name; false when there is none. The document's
  // element is never removed (TDocumentError). The whitespace around it stays, unless a reload
  // would keep it as text (beside other text, or as the whole text of a value).
  bool RemoveChildElement(const std::wstring& Name);
  // Drops whitespace-only text children (loading does this for elements with child elements).
  void RemoveWhitespaceText();

  // The element's text: its text and CDATA children joined; TDocumentError when it holds elements.
  std::wstring Text() const;
  // The same text without a copy when a single node holds it; otherwise joined into Scratch.
  const std::wstring& Text(std::wstring& Scratch) const;
  // Replaces the content with one text node (none for an empty text); refused for sections.
  void SetText(std::wstring Value);

  const TXMLAttributes& Attributes() const noexcept { return FAttributes; }
  // An empty text when the attribute is missing.
  std::wstring GetAttribute(std::wstring_view Name) const;
  bool HasAttribute(std::wstring_view Name) const;
  void SetAttribute(const std::wstring& Name, const std::wstring& Value);
  // Refuses a bad name, characters XML does not allow and a name the element has already.
  void AppendAttribute(TXMLAttribute Attribute);

 private:
  // The reader builds from text it has checked itself, so it takes the unchecked ways.
  friend class TXMLParser;
  static TNodeRef MakeNode(TXMLNodeKind Kind, std::wstring Name, std::wstring Value);
  static TNodeRef MakeElement(std::wstring Name);
  static TNodeRef MakeCharacterData(TXMLNodeKind Kind, std::wstring Value);
  void Adopt(TNodeRef Child);
  void AdoptAttribute(TXMLAttribute Attribute) { FAttributes.push_back(std::move(Attribute)); }
  int ElementLevels() const noexcept;
  void RemoveIndentationAround(std::size_t At);

  std::wstring_view LocalName() const noexcept;
  void IndexChild(TXMLNode* Child) const;
  void UnindexChild(const TXMLNode& Child, std::size_t From);
  void UnindexKey(const TXMLNode& Child, std::wstring_view Key, std::size_t From);
  void RequireElement(const wchar_t* Action) const;
  void CloseHoles() const;

  TXMLNodeKind FKind;
  std::wstring FName;
  std::wstring FValue;
  // Set while the node is in its parent's list: the parent clears it when it lets the node go
  // and when it is destroyed, so it never dangles.
  TXMLNode* FParent = nullptr;
  // A removed child leaves a null hole, closed before the list is shown or when holes make up
  // half of it: removing the first of many children then costs no shift of all the others.
  mutable TNodeList FChildren;
  mutable std::size_t FHoles = 0;
  std::size_t FPosition = 0;       // in the parent's list, holes included
  std::size_t FNonBlankTexts = 0;  // text children with more than whitespace in them
  TXMLAttributes FAttributes;
  // Child elements by name, built at the first lookup in a large element and kept up to date
  // on append and removal.
  mutable std::unique_ptr<TXMLNameIndex> FIndex;
};

}  // namespace XMLIniFiles
