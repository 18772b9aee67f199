// The readers and writers of dates and times, apart from the rest so that a program that
// stores none links none of their texts.
#include "settings/DateTexts.h"
#include "settings/ValueReading.h"

using namespace XMLIniFiles;

void TXMLIniFile::WriteDate(const std::wstring& TagName, double Value, const TXMLNodeRef& ParentNode) {
  // The text is built from the regional formats in force now, and reading it back parses it with
  // whatever formats are in force then.
  WriteValue(TagName, FormatDate(Value, *CurrentRegionalFormats()), xdtDate, ParentNode);
}

double TXMLIniFile::ReadDate(const std::wstring& TagName, double Default, const TXMLNodeRef& ParentNode) const {
  // Dates, times and date-times are all read through ReadDateTime, so each accepts any text
  // ParseDateTime does.
  return ReadDateTime(TagName, Default, ParentNode);
}

void TXMLIniFile::WriteDateTime(const std::wstring& TagName, double Value, const TXMLNodeRef& ParentNode) {
  WriteValue(TagName, FormatDateTime(Value, *CurrentRegionalFormats()), xdtDateTime, ParentNode);
}

double TXMLIniFile::ReadDateTime(const std::wstring& TagName, double Default, const TXMLNodeRef& ParentNode) const {
  // The formats are fetched inside the parser, so only once a node is found; a conversion or range
  // error is raised again by ParseValue, naming TagName.
  return ReadValue(TagName, Default, ParentNode,
                   [](const std::wstring& Text) { return ParseDateTime(Text, *CurrentRegionalFormats()); });
}

void TXMLIniFile::WriteTime(const std::wstring& TagName, double Value, const TXMLNodeRef& ParentNode) {
  WriteValue(TagName, FormatTime(Value, *CurrentRegionalFormats()), xdtTime, ParentNode);
}

double TXMLIniFile::ReadTime(const std::wstring& TagName, double Default, const TXMLNodeRef& ParentNode) const {
  // This reads the same way as ReadDate, so a stored date-time text is accepted here too.
  return ReadDateTime(TagName, Default, ParentNode);
}
