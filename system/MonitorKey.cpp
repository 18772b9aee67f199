/*
 * Turns a monitor's device interface path into a key that can serve as an XML element name.
 * DistinctPart first strips the parts that every monitor shares. MonitorKeyFromPath then maps each
 * remaining character, keeping some, replacing some and escaping the rest. MonitorKeyFromCorner
 * gives the key for a monitor without a path.
 */
#include "system/MonitorKey.h"

#include "common/DecimalText.h"

#include <cwctype>

namespace {

constexpr std::wstring_view PathPrefix = L"\\\\?\\";
constexpr std::wstring_view DeviceClass = L"DISPLAY#";

bool IsAsciiLetter(wchar_t C) noexcept { return (C >= L'a' && C <= L'z') || (C >= L'A' && C <= L'Z'); }
bool IsAsciiDigit(wchar_t C) noexcept { return C >= L'0' && C <= L'9'; }

bool StartsWithNoCase(std::wstring_view Text, std::wstring_view Start) noexcept {
  if (Text.size() < Start.size()) return false;
  for (std::size_t I = 0; I < Start.size(); ++I)
    if (std::towupper(Text[I]) != std::towupper(Start[I])) return false;
  return true;
}

// The part of the path that tells monitors apart.
std::wstring_view DistinctPart(std::wstring_view Path) noexcept {
  if (Path.starts_with(PathPrefix)) Path.remove_prefix(PathPrefix.size());
  if (StartsWithNoCase(Path, DeviceClass)) Path.remove_prefix(DeviceClass.size());
  // The interface class is cut only when the path ends in "}", so a "#{" with no closing brace
  // stays part of the key.
  const std::size_t Interface = Path.rfind(L"#{");
  if (Interface != std::wstring_view::npos && Path.ends_with(L'}')) Path = Path.substr(0, Interface);
  return Path;
}

void AppendEscaped(std::wstring& Key, wchar_t C) {
  static constexpr wchar_t Hex[] = L"0123456789ABCDEF";
  Key += L"_x";
  // Four hex digits, from the high nibble down: a space (0x20) becomes "_x0020_".
  for (int Shift = 12; Shift >= 0; Shift -= 4) Key += Hex[(C >> Shift) & 0xF];
  Key += L'_';
}

}  // namespace

std::wstring MonitorKeyFromPath(std::wstring_view InterfacePath) {
  const std::wstring_view Part = DistinctPart(InterfacePath);
  std::wstring Key;
  for (std::size_t I = 0; I < Part.size(); ++I) {
    const wchar_t C = Part[I];
    // A "_" that could be read as the start of an escape, or of the "_" put in front, is
    // escaped itself, so no two paths share a key.
    const bool PlainUnderscore = C == L'_' && I > 0 && (I + 1 == Part.size() || Part[I + 1] != L'x');
    if (IsAsciiLetter(C) || IsAsciiDigit(C) || PlainUnderscore)
      Key += C;
    else if (C == L'#')
      Key += L'.';
    else if (C == L'&')
      Key += L'-';
    else
      AppendEscaped(Key, C);
  }
  // A leading "_" is always escaped, so an escape is the only way a key can start with "_". "1ABC"
  // becomes "_1ABC".
  if (!Key.empty() && !IsAsciiLetter(Key.front()) && !Key.starts_with(L"_x")) Key.insert(0, 1, L'_');
  return Key;
}

std::wstring MonitorKeyFromCorner(POINT TopLeft) {
  return L"_at_" + DecimalText(TopLeft.x) + L"_" + DecimalText(TopLeft.y);
}
