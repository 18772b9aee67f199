/*
 * Converts string and binary values to and from their stored texts: entity escaping, environment
 * expansion and hexadecimal byte lists. Every replacement goes through one scan that ignores ASCII
 * case and does not rescan its output, so the order of the replacement steps decides the result.
 */
#include "settings/StringTexts.h"

#include "settings/LocationPaths.h"
#include "settings/NumberTexts.h"
#include "settings/SettingsErrors.h"

#include <windows.h>

#include <limits>
#include <string_view>

namespace XMLIniFiles {

namespace {

wchar_t LowerAscii(wchar_t C) { return C >= L'A' && C <= L'Z' ? static_cast<wchar_t>(C - L'A' + L'a') : C; }

// Replaces every From (matched ignoring case) by To, left to right, without rescanning.
std::wstring ReplaceAll(const std::wstring& Text, std::wstring_view From, std::wstring_view To) {
  std::wstring Result;
  Result.reserve(Text.size());
  std::size_t I = 0;
  while (I < Text.size()) {
    // A match that would run past the end of Text is ruled out before any comparison.
    bool Match = I + From.size() <= Text.size();
    for (std::size_t K = 0; Match && K < From.size(); ++K) Match = LowerAscii(Text[I + K]) == LowerAscii(From[K]);
    if (Match) {
      Result += To;
      // Jumping past the matched text is what prevents rescanning: the "&" written in "&amp;" is
      // never looked at again.
      I += From.size();
    } else {
      Result += Text[I++];
    }
  }
  return Result;
}

std::wstring RemoveAll(const std::wstring& Text, std::wstring_view What) { return ReplaceAll(Text, What, L""); }

std::wstring Trim(const std::wstring& Text) {
  std::size_t Start = 0, End = Text.size();
  while (Start < End && Text[Start] <= L' ') ++Start;
  while (End > Start && Text[End - 1] <= L' ') --End;
  return Text.substr(Start, End - Start);
}

}  // namespace

std::wstring EncodeStringValue(const std::wstring& Value) {
  // "&" goes first so that the "&" of the later entities is not escaped again: "<" becomes "&lt;",
  // not "&amp;lt;".
  std::wstring Text = ReplaceAll(Value, L"&", L"&amp;");
  Text = ReplaceAll(Text, L">", L"&gt;");
  Text = ReplaceAll(Text, L"<", L"&lt;");
  return ReplaceAll(Text, L"\"", L"&quot;");
}

std::wstring DecodeStringValue(const std::wstring& Text) {
  std::wstring Value = ReplaceAll(Text, L"&gt;", L">");
  Value = ReplaceAll(Value, L"&lt;", L"<");
  Value = ReplaceAll(Value, L"&quot;", L"\"");
  // "&amp;" is undone last, so a stored "&amp;lt;" comes back as the text "&lt;" instead of "<".
  return ReplaceAll(Value, L"&amp;", L"&");
}

std::wstring ExpandEnvironmentText(const std::wstring& Text) {
  // With no buffer, the call returns the size needed, counting the terminating null.
  const DWORD Needed = ExpandEnvironmentStringsW(Text.c_str(), nullptr, 0);
  if (Needed == 0) throw TConversionError(L"Cannot expand the environment references in \"" + Text + L"\"");
  std::wstring Buffer(static_cast<std::size_t>(Needed) * 2, L'\0');
  const DWORD Written = ExpandEnvironmentStringsW(Text.c_str(), Buffer.data(), static_cast<DWORD>(Buffer.size()));
  // A result longer than the buffer, which has room for twice the first size, is treated as
  // failure.
  if (Written == 0 || Written > Buffer.size())
    throw TConversionError(L"Cannot expand the environment references in \"" + Text + L"\"");
  // The null that Written counts is dropped.
  Buffer.resize(Written - 1);
  return Buffer;
}

std::wstring FormatBinary(const std::vector<std::uint8_t>& Bytes) {
  static const wchar_t Hex[] = L"0123456789ABCDEF";
  std::wstring Text;
  Text.reserve(Bytes.size() * 3 + Bytes.size() / 8);
  for (std::size_t I = 0; I < Bytes.size(); ++I) {
    Text += Hex[Bytes[I] >> 4];
    Text += Hex[Bytes[I] & 0xF];
    if (I + 1 == Bytes.size()) break;
    Text += L',';
    // With 17 bytes, the 16th is followed by a comma and then CR LF, and the 17th ends the text
    // with no comma after it.
    if ((I + 1) % 16 == 0) Text += L"\r\n";
  }
  return Text;
}

std::vector<std::uint8_t> ParseBinary(const std::wstring& Text) {
  std::vector<std::uint8_t> Bytes;
  // CR LF and spaces are taken out before splitting on commas; empty items, as from a trailing
  // comma, are skipped.
  for (const auto& Piece : SplitPieces(RemoveAll(RemoveAll(Text, L"\r\n"), L" "), L',')) {
    const std::wstring Item = Trim(Piece);
    if (Item.empty()) continue;
    const std::int64_t Number =
        ParseInteger(L"0x" + Item, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    // Only the low eight bits of the parsed number are stored.
    Bytes.push_back(static_cast<std::uint8_t>(Number & 0xFF));
  }
  return Bytes;
}

}  // namespace XMLIniFiles
