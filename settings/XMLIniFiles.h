// An INI-style store of typed values kept in an XML file. A section is an element reached by a
// slash-separated location path; a value is a child element holding the value's text and a
// "Type" attribute. Errors are raised as TConversionError, TRangeError and TDocumentError.
// The document layer, the value texts and the regional formats behind it are in the namespace
// XMLIniFiles.
#pragma once

#include "settings/Currency.h"
#include "settings/RegionalFormats.h"
#include "settings/SettingsErrors.h"
#include "settings/XMLDocument.h"
#include "settings/XMLNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Stored in the "Type" attribute as the decimal ordinal.
enum TXMLNodeType : std::uint8_t {
  xdtUnknown,
  xdtBinary,
  xdtBool,
  xdtCurrency,
  xdtDate,
  xdtDateTime,
  xdtExpandString,
  xdtFloat,
  xdtInt64,
  xdtInteger,
  xdtString,
  xdtTime
};

using TXMLNodeRef = std::shared_ptr<XMLIniFiles::TXMLNode>;

class TXMLIniFile {
 public:
  // Loads FileName when it exists; otherwise starts a document with an empty "root" and, unless
  // FileName is empty, saves it at once. Raises TMalformedDocumentError for a file read whole
  // that is not a well-formed document, TDocumentError for any other failure (also memory that
  // runs out, here, in CreateEmpty and in UpdateFile).
  explicit TXMLIniFile(const std::wstring& FileName);
  // A store on an empty document (the declaration and an empty "root") that UpdateFile saves to
  // FileName, for a caller that means to replace the file; the file is neither read nor written
  // now.
  static TXMLIniFile CreateEmpty(const std::wstring& FileName);
  TXMLIniFile(const TXMLIniFile&) = delete;
  TXMLIniFile& operator=(const TXMLIniFile&) = delete;
  // Closes without saving.
  ~TXMLIniFile();

  bool OpenNode(const std::wstring& LocationPath, bool CanCreate);
  // Does nothing, by design: the current node and path stay as they are. Callers pair it with
  // OpenNode as they would close an INI section.
  void CloseNode();
  bool NodeExists(const std::wstring& LocationPath) const;
  bool CreateNode(const std::wstring& TagName, const TXMLNodeRef& ParentNode = nullptr);
  bool DeleteNode(const std::wstring& TagName, const TXMLNodeRef& ParentNode = nullptr);
  void GetNodeNames(std::vector<std::wstring>& Strings, const TXMLNodeRef& ParentNode = nullptr) const;
  bool HasChildNodes(const TXMLNodeRef& ParentNode = nullptr) const;
  TXMLNodeRef ChildNodeByName(const std::wstring& TagName, const TXMLNodeRef& ParentNode = nullptr) const;
  TXMLNodeRef ChildNodes(std::int32_t Index, const TXMLNodeRef& ParentNode = nullptr) const;
  std::int32_t ChildNodesCount(const TXMLNodeRef& ParentNode = nullptr) const;
  // Saves when the document has changes and a file name.
  void UpdateFile();

  TXMLNodeRef CurrentNode() const { return FCurrentNode; }
  const std::wstring& CurrentLocationPath() const { return FCurrentLocationPath; }
  TXMLNodeRef RootNode() const { return FRootNode; }
  std::wstring RootNodeName() const { return FRootNode->NodeName(); }
  std::shared_ptr<XMLIniFiles::TXMLDocument> XMLDocument() const { return FXML; }

  // xdtUnknown when there is no such value.
  TXMLNodeType GetNodeType(const std::wstring& TagName, const TXMLNodeRef& ParentNode = nullptr) const;

  void WriteBinaryData(const std::wstring& TagName, const std::vector<std::uint8_t>& Buffer,
                       const TXMLNodeRef& ParentNode = nullptr);
  void ReadBinaryData(const std::wstring& TagName, std::vector<std::uint8_t>& Buffer,
                      const TXMLNodeRef& ParentNode = nullptr) const;
  void WriteBool(const std::wstring& TagName, bool Value, const TXMLNodeRef& ParentNode = nullptr);
  bool ReadBool(const std::wstring& TagName, bool Default, const TXMLNodeRef& ParentNode = nullptr) const;
  void WriteCurrency(const std::wstring& TagName, Currency Value, const TXMLNodeRef& ParentNode = nullptr);
  Currency ReadCurrency(const std::wstring& TagName, Currency Default, const TXMLNodeRef& ParentNode = nullptr) const;
  void WriteDate(const std::wstring& TagName, double Value, const TXMLNodeRef& ParentNode = nullptr);
  double ReadDate(const std::wstring& TagName, double Default, const TXMLNodeRef& ParentNode = nullptr) const;
  void WriteDateTime(const std::wstring& TagName, double Value, const TXMLNodeRef& ParentNode = nullptr);
  double ReadDateTime(const std::wstring& TagName, double Default, const TXMLNodeRef& ParentNode = nullptr) const;
  void WriteExpandString(const std::wstring& TagName, const std::wstring& Value,
                         const TXMLNodeRef& ParentNode = nullptr);
  std::wstring ReadExpandString(const std::wstring& TagName, const std::wstring& Default,
                                const TXMLNodeRef& ParentNode = nullptr) const;
  void WriteFloat(const std::wstring& TagName, double Value, const TXMLNodeRef& ParentNode = nullptr);
  double ReadFloat(const std::wstring& TagName, double Default, const TXMLNodeRef& ParentNode = nullptr) const;
  void WriteInt64(const std::wstring& TagName, std::int64_t Value, const TXMLNodeRef& ParentNode = nullptr);
  std::int64_t ReadInt64(const std::wstring& TagName, std::int64_t Default,
                         const TXMLNodeRef& ParentNode = nullptr) const;
  void WriteInteger(const std::wstring& TagName, std::int32_t Value, const TXMLNodeRef& ParentNode = nullptr);
  std::int32_t ReadInteger(const std::wstring& TagName, std::int32_t Default,
                           const TXMLNodeRef& ParentNode = nullptr) const;
  void WriteString(const std::wstring& TagName, const std::wstring& Value, const TXMLNodeRef& ParentNode = nullptr);
  std::wstring ReadString(const std::wstring& TagName, const std::wstring& Default,
                          const TXMLNodeRef& ParentNode = nullptr) const;
  void WriteTime(const std::wstring& TagName, double Value, const TXMLNodeRef& ParentNode = nullptr);
  double ReadTime(const std::wstring& TagName, double Default, const TXMLNodeRef& ParentNode = nullptr) const;

 private:
  TXMLNodeRef ParentOrCurrent(const TXMLNodeRef& ParentNode) const;
  std::wstring MakeAbsolutePath(const std::wstring& Path) const;
  TXMLNodeRef FindNodeByPath(const std::wstring& Path) const;
  TXMLNodeRef FindValueNode(const std::wstring& TagName, const TXMLNodeRef& ParentNode) const;
  TXMLNodeRef GetOrAddValueNode(const std::wstring& TagName, const TXMLNodeRef& ParentNode);
  struct TEmptyDocument {};
  TXMLIniFile(const std::wstring& FileName, TEmptyDocument);

  void WriteValue(const std::wstring& TagName, std::wstring Text, TXMLNodeType Type, const TXMLNodeRef& ParentNode);
  // The one read path: Default when the value element is missing, else its text through Parse,
  // with the value's name in any conversion error.
  template <typename T, typename Parse>
  T ReadValue(const std::wstring& TagName, T Default, const TXMLNodeRef& ParentNode, Parse&& Parser) const;

  TXMLNodeRef FCurrentNode;
  std::wstring FCurrentLocationPath;
  TXMLNodeRef FRootNode;
  std::shared_ptr<XMLIniFiles::TXMLDocument> FXML;
};
