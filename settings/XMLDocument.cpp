/*
 * Keeps the document tree and its change flag in step through new documents, loads and saves. Each
 * step is wrapped in ReportingOutOfMemory, so that memory running out surfaces as a document
 * error.
 */
#include "settings/XMLDocument.h"

#include "settings/OutOfMemory.h"
#include "settings/SettingsFile.h"
#include "settings/XMLReader.h"
#include "settings/XMLWriter.h"

namespace XMLIniFiles {

TXMLDocument::TXMLDocument() : FDocument(TXMLNode::CreateDocument()) {}

void TXMLDocument::CreateNew(const std::wstring& RootName) {
  ReportingOutOfMemory(L"create", FFileName, [&] {
    auto Document = TXMLNode::CreateDocument();
    Document->AddChildElement(RootName);
    // The new tree replaces the old one only once it is fully built.
    FDocument = std::move(Document);
  });
  FModified = true;
}

void TXMLDocument::LoadFromFile(const std::wstring& FileName) {
  ReportingOutOfMemory(L"load", FileName, [&] { LoadFromBytes(ReadWholeFile(FileName), FileName); });
}

void TXMLDocument::LoadFromBytes(std::string Bytes, const std::wstring& Source) {
  // FDocument is assigned only after parsing returns, and the flag is cleared after that, so a
  // failed load changes neither.
  FDocument = ReportingOutOfMemory(L"load", Source, [&] { return ParseXMLDocument(std::move(Bytes), Source); });
  FModified = false;
}

std::string TXMLDocument::SaveToBytes() const {
  return ReportingOutOfMemory(L"save", FFileName, [&] { return SerializeXMLDocument(*FDocument); });
}

void TXMLDocument::SaveToFile(const std::wstring& FileName) {
  ReportingOutOfMemory(L"save", FileName, [&] {
    ReplaceFileAtomically(FileName, [&](const TByteSink& Sink) { SerializeXMLDocument(*FDocument, Sink); });
  });
  // The flag is cleared only after the file has been replaced.
  FModified = false;
}

}  // namespace XMLIniFiles
