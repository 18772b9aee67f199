/*
 * Reads one value of the uninstall key as text. It first asks for the size, then reads the data;
 * string values come back as they are, and DWORD values as decimal text.
 */
#include "tests/package/UninstallEntry.h"

#include "tests/package/InstallLayout.h"

#include <windows.h>

#include <vector>

namespace PackageTests {

std::optional<std::wstring> ReadUninstallValue(const std::wstring& Name) {
  DWORD Type = 0;
  DWORD Size = 0;
  const DWORD Flags = RRF_RT_REG_SZ | RRF_RT_REG_DWORD;
  if (RegGetValueW(HKEY_CURRENT_USER, UninstallKey, Name.c_str(), Flags, &Type, nullptr, &Size) != ERROR_SUCCESS)
    return std::nullopt;
  std::vector<BYTE> Data(Size);
  if (RegGetValueW(HKEY_CURRENT_USER, UninstallKey, Name.c_str(), Flags, &Type, Data.data(), &Size) != ERROR_SUCCESS)
    return std::nullopt;
  // DWORD values become decimal text, so that NoModify compares with "1".
  if (Type == REG_DWORD) return std::to_wstring(*reinterpret_cast<const DWORD*>(Data.data()));
  return std::wstring(reinterpret_cast<const wchar_t*>(Data.data()));
}

}  // namespace PackageTests
