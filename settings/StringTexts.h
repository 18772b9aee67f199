// The texts of string, expandable-string and binary values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace XMLIniFiles {

// "&", ">", "<" and the double quote replaced by their entity texts, in that order.
std::wstring EncodeStringValue(const std::wstring& Value);
// The replacements undone, ignoring case: "&gt;", "&lt;", "&quot;", then "&amp;".
std::wstring DecodeStringValue(const std::wstring& Text);
// Every %NAME% reference replaced by the environment's value.
std::wstring ExpandEnvironmentText(const std::wstring& Text);

// Two upper-case hexadecimal digits a byte, "," between bytes, CR LF after every sixteenth comma.
std::wstring FormatBinary(const std::vector<std::uint8_t>& Bytes);
// Raises TConversionError for an item that is not hexadecimal and TRangeError for one too large.
std::vector<std::uint8_t> ParseBinary(const std::wstring& Text);

}  // namespace XMLIniFiles
