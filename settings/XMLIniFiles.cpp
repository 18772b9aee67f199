/*
 * Implements TXMLIniFile on one shared XML document. The constructors load or create that document
 * and point the current node at its document element. OpenNode moves the current node along
 * slash-separated paths, and each typed Write or Read resolves its value element under the given
 * parent, or under the current node when none is given. A write stores the value as element text
 * plus a decimal Type attribute and sets the modified flag. Nothing reaches the disk until
 * UpdateFile.
 */
#include "settings/XMLIniFiles.h"

#include "common/DecimalText.h"
#include "settings/LocationPaths.h"
#include "settings/NumberTexts.h"
#include "settings/OutOfMemory.h"
#include "settings/SettingsFile.h"
#include "settings/StringTexts.h"
#include "settings/TextCodec.h"
#include "settings/ValueReading.h"

#include <limits>

using namespace XMLIniFiles;

namespace {

// The bounds passed to ParseInteger are Integer's own, so one parser serves both the 32-bit and
// the 64-bit reads and only the cast differs.
template <typename Integer>
Integer ParseWhole(const std::wstring& Text) {
  return static_cast<Integer>(
      ParseInteger(Text, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

constexpr const wchar_t* RootName = L"root";

}  // namespace

// Must run inside a catch handler, because the bare throw rethrows the exception being handled and
// terminates the program when there is none. Range and conversion errors come back with the
// value's name before their message and keep their type; any other exception passes through
// unchanged.
void XMLIniFiles::RaiseNamingValue(const std::wstring& TagName) {
  try {
    throw;
  } catch (const TRangeError& Error) {
    throw TRangeError(L"Value \"" + TagName + L"\": " + Error.Message());
  } catch (const TConversionError& Error) {
    throw TConversionError(L"Value \"" + TagName + L"\": " + Error.Message());
  }
}

// A function-try-block, so a std::bad_alloc from the member initializers as well as from the body
// becomes the error that RaiseOutOfMemory raises. An empty FileName keeps the document in memory
// only.
TXMLIniFile::TXMLIniFile(const std::wstring& FileName) try : FXML(std::make_shared<TXMLDocument>()) {
  FXML->SetFileName(FileName);
  if (!FileName.empty() && FileExists(FileName)) {
    FXML->LoadFromFile(FileName);
  } else {
    FXML->CreateNew(RootName);
    if (!FileName.empty()) FXML->SaveToFile(FileName);
  }
  // The current node starts at the document element with the path "/", so relative paths first
  // resolve from the root.
  FRootNode = FXML->DocumentElement();
  FCurrentNode = FRootNode;
  FCurrentLocationPath = L"/";
} catch (const std::bad_alloc&) {
  RaiseOutOfMemory(L"open", FileName);
}

TXMLIniFile::TXMLIniFile(const std::wstring& FileName, TEmptyDocument) try
    : FCurrentLocationPath(L"/"), FXML(std::make_shared<TXMLDocument>()) {
  FXML->SetFileName(FileName);
  FXML->CreateNew(RootName);
  FRootNode = FXML->DocumentElement();
  FCurrentNode = FRootNode;
} catch (const std::bad_alloc&) {
  RaiseOutOfMemory(L"create", FileName);
}

TXMLIniFile TXMLIniFile::CreateEmpty(const std::wstring& FileName) { return TXMLIniFile(FileName, TEmptyDocument{}); }

TXMLIniFile::~TXMLIniFile() = default;

// Every method taking ParentNode resolves it here: null means the node OpenNode last moved to.
TXMLNodeRef TXMLIniFile::ParentOrCurrent(const TXMLNodeRef& ParentNode) const {
  return ParentNode ? ParentNode : FCurrentNode;
}

// The result is always absolute and ends in a slash. With the current path "/a", the path "b/c"
// gives "/a/b/c/", "/x" gives "/x/", and an empty path gives "/a/".
std::wstring TXMLIniFile::MakeAbsolutePath(const std::wstring& Path) const {
  if (Path.empty() || Path[0] != L'/') return IncludeTrailingSlash(IncludeTrailingSlash(FCurrentLocationPath) + Path);
  return IncludeTrailingSlash(Path);
}

// Walks the pieces between the leading and trailing slash from the root element and stops with
// null at the first missing child. For "/a/b/" it visits "a" and then "b".
TXMLNodeRef TXMLIniFile::FindNodeByPath(const std::wstring& Path) const {
  const auto Pieces = SplitPieces(MakeAbsolutePath(Path), L'/');
  TXMLNodeRef Node = FRootNode;
  for (std::size_t I = 1; Node && I + 1 < Pieces.size(); ++I) Node = Node->FindChildElement(Pieces[I]);
  return Node;
}

bool TXMLIniFile::OpenNode(const std::wstring& LocationPath, bool CanCreate) {
  TXMLNodeRef Node;
  if (CanCreate) {
    const auto Pieces = SplitPieces(MakeAbsolutePath(LocationPath), L'/');
    Node = FRootNode;
    // The modified flag is set only when an element is actually added, so opening an existing path
    // leaves the document unchanged.
    for (std::size_t I = 1; I + 1 < Pieces.size(); ++I) {
      TXMLNodeRef Child = Node->FindChildElement(Pieces[I]);
      if (!Child) {
        FXML->SetModified(true);
        Child = Node->AddChildElement(Pieces[I]);
      }
      Node = std::move(Child);
    }
  } else {
    Node = FindNodeByPath(LocationPath);
    // A missing path fails here before anything changes, so the current node and path stay as they
    // were.
    if (!Node) return false;
  }
  // The stored path is kept absolute with a trailing slash, the form MakeAbsolutePath appends to
  // for the next relative path.
  FCurrentLocationPath = MakeAbsolutePath(LocationPath);
  FCurrentNode = std::move(Node);
  return true;
}

void TXMLIniFile::CloseNode() {}

bool TXMLIniFile::NodeExists(const std::wstring& LocationPath) const { return FindNodeByPath(LocationPath) != nullptr; }

// AddChildElement adds a new element even when one of that name exists; lookups by name then find
// the first in document order.
bool TXMLIniFile::CreateNode(const std::wstring& TagName, const TXMLNodeRef& ParentNode) {
  try {
    FXML->SetModified(true);
    ParentOrCurrent(ParentNode)->AddChildElement(TagName);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A refused deletion (the document element) changes nothing, not even the change flag.
bool TXMLIniFile::DeleteNode(const std::wstring& TagName, const TXMLNodeRef& ParentNode) {
  try {
    ParentOrCurrent(ParentNode)->RemoveChildElement(TagName);
    FXML->SetModified(true);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Appends to Strings without clearing it, one name per child node of any kind, so the indentation
// text between elements adds "#text" entries.
void TXMLIniFile::GetNodeNames(std::vector<std::wstring>& Strings, const TXMLNodeRef& ParentNode) const {
  for (const auto& Child : ParentOrCurrent(ParentNode)->Children()) Strings.push_back(Child->NodeName());
}

bool TXMLIniFile::HasChildNodes(const TXMLNodeRef& ParentNode) const {
  return ParentOrCurrent(ParentNode)->HasChildNodes();
}

TXMLNodeRef TXMLIniFile::ChildNodeByName(const std::wstring& TagName, const TXMLNodeRef& ParentNode) const {
  const TXMLNodeRef Parent = ParentOrCurrent(ParentNode);
  TXMLNodeRef Child = Parent->FindChildElement(TagName);
  if (!Child) throw TDocumentError(L"Node \"" + TagName + L"\" not found in \"" + Parent->NodeName() + L"\"");
  return Child;
}

TXMLNodeRef TXMLIniFile::ChildNodes(std::int32_t Index, const TXMLNodeRef& ParentNode) const {
  const TXMLNodeRef Parent = ParentOrCurrent(ParentNode);
  // Checked here because the cast below would turn a negative index into a huge unsigned one;
  // ChildNode checks the upper bound.
  if (Index < 0)
    throw TDocumentError(L"List index out of bounds (" + DecimalText(Index) + L") in \"" + Parent->NodeName() + L"\"");
  return Parent->ChildNode(static_cast<std::size_t>(Index));
}

std::int32_t TXMLIniFile::ChildNodesCount(const TXMLNodeRef& ParentNode) const {
  return static_cast<std::int32_t>(ParentOrCurrent(ParentNode)->ChildCount());
}

void TXMLIniFile::UpdateFile() {
  // A document without a file name, or with no changes, is left unsaved.
  if (FXML->Modified() && !FXML->FileName().empty()) FXML->SaveToFile(FXML->FileName());
}

TXMLNodeRef TXMLIniFile::FindValueNode(const std::wstring& TagName, const TXMLNodeRef& ParentNode) const {
  return ParentOrCurrent(ParentNode)->FindChildElement(TagName);
}

TXMLNodeRef TXMLIniFile::GetOrAddValueNode(const std::wstring& TagName, const TXMLNodeRef& ParentNode) {
  const TXMLNodeRef Parent = ParentOrCurrent(ParentNode);
  TXMLNodeRef Node = Parent->FindChildElement(TagName);
  return Node ? Node : Parent->AddChildElement(TagName);
}

void TXMLIniFile::WriteValue(const std::wstring& TagName, std::wstring Text, TXMLNodeType Type,
                             const TXMLNodeRef& ParentNode) {
  // Checked before the modified flag is set and before the value element is created, so refused
  // text leaves the document unchanged.
  if (!IsXMLText(Text))
    throw TConversionError(L"Value \"" + TagName + L"\" holds characters that an XML file cannot carry");
  FXML->SetModified(true);
  const TXMLNodeRef Node = GetOrAddValueNode(TagName, ParentNode);
  Node->SetText(std::move(Text));
  // For xdtInteger the ordinal 9 is stored, giving Type="9".
  Node->SetAttribute(ValueTypeAttribute, FormatInteger(Type));
}

TXMLNodeType TXMLIniFile::GetNodeType(const std::wstring& TagName, const TXMLNodeRef& ParentNode) const {
  const TXMLNodeRef Node = FindValueNode(TagName, ParentNode);
  if (!Node) return xdtUnknown;
  const auto Number = ParseValue(TagName, Node->GetAttribute(ValueTypeAttribute), ParseWhole<std::int32_t>);
  // Only the low byte is kept: "265" gives 265 & 0xFF = 9, which is xdtInteger.
  return static_cast<TXMLNodeType>(Number & 0xFF);
}

void TXMLIniFile::WriteBinaryData(const std::wstring& TagName, const std::vector<std::uint8_t>& Buffer,
                                  const TXMLNodeRef& ParentNode) {
  WriteValue(TagName, FormatBinary(Buffer), xdtBinary, ParentNode);
}

void TXMLIniFile::ReadBinaryData(const std::wstring& TagName, std::vector<std::uint8_t>& Buffer,
                                 const TXMLNodeRef& ParentNode) const {
  // Buffer is overwritten, and it becomes empty when the value is missing.
  Buffer = ReadValue(TagName, std::vector<std::uint8_t>(), ParentNode, ParseBinary);
}

void TXMLIniFile::WriteBool(const std::wstring& TagName, bool Value, const TXMLNodeRef& ParentNode) {
  WriteValue(TagName, FormatBool(Value), xdtBool, ParentNode);
}

bool TXMLIniFile::ReadBool(const std::wstring& TagName, bool Default, const TXMLNodeRef& ParentNode) const {
  // The regional formats are fetched at each call, so a change to them affects later reads.
  return ReadValue(TagName, Default, ParentNode,
                   [](const std::wstring& Text) { return ParseBool(Text, *CurrentRegionalFormats()); });
}

void TXMLIniFile::WriteExpandString(const std::wstring& TagName, const std::wstring& Value,
                                    const TXMLNodeRef& ParentNode) {
  WriteString(TagName, Value, ParentNode);
  // WriteString stored the type xdtString; this overwrites it on the same first element of that
  // name, leaving the encoded text as it is.
  GetOrAddValueNode(TagName, ParentNode)->SetAttribute(ValueTypeAttribute, FormatInteger(xdtExpandString));
}

std::wstring TXMLIniFile::ReadExpandString(const std::wstring& TagName, const std::wstring& Default,
                                           const TXMLNodeRef& ParentNode) const {
  const std::wstring Value = ReadString(TagName, Default, ParentNode);
  // The default passes through expansion too, not only stored text.
  return ParseValue(TagName, Value, ExpandEnvironmentText);
}

void TXMLIniFile::WriteInt64(const std::wstring& TagName, std::int64_t Value, const TXMLNodeRef& ParentNode) {
  WriteValue(TagName, FormatInteger(Value), xdtInt64, ParentNode);
}

std::int64_t TXMLIniFile::ReadInt64(const std::wstring& TagName, std::int64_t Default,
                                    const TXMLNodeRef& ParentNode) const {
  return ReadValue(TagName, Default, ParentNode, ParseWhole<std::int64_t>);
}

void TXMLIniFile::WriteInteger(const std::wstring& TagName, std::int32_t Value, const TXMLNodeRef& ParentNode) {
  WriteValue(TagName, FormatInteger(Value), xdtInteger, ParentNode);
}

std::int32_t TXMLIniFile::ReadInteger(const std::wstring& TagName, std::int32_t Default,
                                      const TXMLNodeRef& ParentNode) const {
  return ReadValue(TagName, Default, ParentNode, ParseWhole<std::int32_t>);
}

void TXMLIniFile::WriteString(const std::wstring& TagName, const std::wstring& Value, const TXMLNodeRef& ParentNode) {
  WriteValue(TagName, EncodeStringValue(Value), xdtString, ParentNode);
}

std::wstring TXMLIniFile::ReadString(const std::wstring& TagName, const std::wstring& Default,
                                     const TXMLNodeRef& ParentNode) const {
  return ReadValue(TagName, Default, ParentNode, DecodeStringValue);
}
