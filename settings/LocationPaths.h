// Cutting location paths (and binary value texts) into pieces.
#pragma once

#include <string>
#include <vector>

namespace XMLIniFiles {

// True when Index (counted from 1) lies in S and the character there is "/".
bool EndsWithSlash(const std::wstring& S, std::size_t Index);
// S with "/" appended unless it already ends with one.
std::wstring IncludeTrailingSlash(const std::wstring& S);

// Cuts Text at every Separator, keeping empty pieces. A piece that begins with a double quote
// runs to the next lone double quote ("" inside stands for one quote, separators do not cut,
// an unclosed quote takes the rest); what follows the closing quote up to the next separator
// forms one more piece.
std::vector<std::wstring> SplitPieces(const std::wstring& Text, wchar_t Separator);

}  // namespace XMLIniFiles
