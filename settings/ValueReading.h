// How TXMLIniFile reads a typed value, shared by the files that define its readers.
#pragma once

#include "settings/SettingsErrors.h"
#include "settings/XMLIniFiles.h"
#include "settings/XMLNode.h"

#include <string>

namespace XMLIniFiles {

// Raises the conversion or range error being handled again, naming the value: one routine for
// every parser, so no reader carries its own copy.
[[noreturn]] void RaiseNamingValue(const std::wstring& TagName);

// Names the value in a conversion or range error raised while reading it.
template <typename Parse>
auto ParseValue(const std::wstring& TagName, const std::wstring& Text, Parse&& Parser) {
  try {
    return Parser(Text);
  } catch (const TConversionError&) {
    RaiseNamingValue(TagName);
  }
}

}  // namespace XMLIniFiles

template <typename T, typename Parse>
T TXMLIniFile::ReadValue(const std::wstring& TagName, T Default, const TXMLNodeRef& ParentNode, Parse&& Parser) const {
  const TXMLNodeRef Node = FindValueNode(TagName, ParentNode);
  if (!Node) return Default;
  std::wstring Scratch;
  return XMLIniFiles::ParseValue(TagName, Node->Text(Scratch), Parser);
}
