// The settings document: its tree, its file name and its change flag.
#pragma once

#include "settings/XMLNode.h"

#include <string>

namespace XMLIniFiles {

class TXMLDocument {
 public:
  // An empty document: no declaration, no element, no file.
  TXMLDocument();

  const std::wstring& FileName() const noexcept { return FFileName; }
  void SetFileName(const std::wstring& FileName) { FFileName = FileName; }
  bool Modified() const noexcept { return FModified; }
  void SetModified(bool Modified) noexcept { FModified = Modified; }

  TXMLNode::TNodeRef DocumentNode() const noexcept { return FDocument; }
  TXMLNode::TNodeRef DocumentElement() const { return FDocument->DocumentElement(); }

  // Memory that runs out in any of these raises TDocumentError (never TMalformedDocumentError).
  // Starts a new document holding just an element of this name.
  void CreateNew(const std::wstring& RootName);
  // Replaces the tree with the file's; raises TDocumentError and keeps the old tree on failure,
  // TMalformedDocumentError when the file was read whole and is not a well-formed document.
  void LoadFromFile(const std::wstring& FileName);
  void LoadFromBytes(std::string Bytes, const std::wstring& Source);
  std::string SaveToBytes() const;
  // Replaces the file atomically and clears the change flag; raises TDocumentError on failure
  // (a document without an element among them) and the old file stays as it was.
  void SaveToFile(const std::wstring& FileName);

 private:
  std::wstring FFileName;
  bool FModified = false;
  TXMLNode::TNodeRef FDocument;
};

}  // namespace XMLIniFiles
