#include "settings/XMLDocument.h"

#include "settings/SettingsFile.h"
#include "settings/XMLReader.h"
#include "settings/XMLWriter.h"

namespace XMLIniFiles {

TXMLDocument::TXMLDocument() : FDocument(TXMLNode::CreateDocument()) {}

void TXMLDocument::CreateNew(const std::wstring& RootName) {
  auto Document = TXMLNode::CreateDocument();
  Document->AddChildElement(RootName);
  FDocument = std::move(Document);
  FModified = true;
}

void TXMLDocument::LoadFromFile(const std::wstring& FileName) { LoadFromBytes(ReadWholeFile(FileName), FileName); }

void TXMLDocument::LoadFromBytes(std::string Bytes, const std::wstring& Source) {
  FDocument = ParseXMLDocument(std::move(Bytes), Source);
  FModified = false;
}

std::string TXMLDocument::SaveToBytes() const { return SerializeXMLDocument(*FDocument); }

void TXMLDocument::SaveToFile(const std::wstring& FileName) {
  ReplaceFileAtomically(FileName, [&](const TByteSink& Sink) { SerializeXMLDocument(*FDocument, Sink); });
  FModified = false;
}

}  // namespace XMLIniFiles
