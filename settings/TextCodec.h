// UTF-16 to UTF-8 and back, and the checks of what XML 1.0 can carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace XMLIniFiles {

// Appends the UTF-8 form of Text to Out; false (Out then partly filled) at a lone surrogate.
bool AppendUtf8(std::wstring_view Text, std::string& Out);
// Lone surrogates become U+FFFD; for messages, never for file contents.
std::string WideToUtf8Lenient(std::wstring_view Text);
constexpr char32_t MalformedUtf8 = 0xFFFFFFFF;
// The code point of the UTF-8 sequence at Bytes[At], with its length in bytes; MalformedUtf8
// (Length then meaningless) when the sequence is malformed, overlong, a surrogate or beyond
// U+10FFFF.
char32_t Utf8CodePointAt(std::string_view Bytes, std::size_t At, std::size_t& Length);
// The byte offset of the first malformed sequence, or nothing when Bytes is valid UTF-8.
std::optional<std::size_t> FindMalformedUtf8(std::string_view Bytes);
// Appends the UTF-16 form of UTF-8 Bytes to Out; the byte offset of the first malformed
// sequence, or nothing when Bytes is valid UTF-8.
std::optional<std::size_t> AppendUtf16(std::string_view Bytes, std::wstring& Out);

// True when every character of Text may stand in an XML 1.0 document.
bool IsXMLText(std::wstring_view Text);
bool IsXMLChar(char32_t C);
bool IsXMLNameStartChar(char32_t C);
bool IsXMLNameChar(char32_t C);
// True when Name is an XML name, a qualified one (with colons) too.
bool IsXMLName(std::wstring_view Name);
// True when Name is an XML name without a colon, so it needs no namespace declaration.
bool IsXMLLocalName(std::wstring_view Name);

}  // namespace XMLIniFiles
