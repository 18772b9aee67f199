// The readers and writers of floats and currency values, apart from the rest so that a program
// that stores none links none of their texts.
#include "settings/NumberTexts.h"
#include "settings/ValueReading.h"

using namespace XMLIniFiles;

void TXMLIniFile::WriteFloat(const std::wstring& TagName, double Value, const TXMLNodeRef& ParentNode) {
  WriteValue(TagName, FormatFloat(Value, *CurrentRegionalFormats()), xdtFloat, ParentNode);
}

double TXMLIniFile::ReadFloat(const std::wstring& TagName, double Default, const TXMLNodeRef& ParentNode) const {
  return ReadValue(TagName, Default, ParentNode,
                   [](const std::wstring& Text) { return ParseFloat(Text, *CurrentRegionalFormats()); });
}

void TXMLIniFile::WriteCurrency(const std::wstring& TagName, Currency Value, const TXMLNodeRef& ParentNode) {
  WriteValue(TagName, FormatCurrency(Value, *CurrentRegionalFormats()), xdtCurrency, ParentNode);
}

Currency TXMLIniFile::ReadCurrency(const std::wstring& TagName, Currency Default, const TXMLNodeRef& ParentNode) const {
  return ReadValue(TagName, Default, ParentNode,
                   [](const std::wstring& Text) { return ParseCurrency(Text, *CurrentRegionalFormats()); });
}
