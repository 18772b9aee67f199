// The values of Morvane's entry in the user's list of installed programs.
#pragma once

#include <optional>
#include <string>

namespace PackageTests {

// A text value as it is, a DWORD value as its decimal digits; nothing when the value is missing.
std::optional<std::wstring> ReadUninstallValue(const std::wstring& Name);

}  // namespace PackageTests
