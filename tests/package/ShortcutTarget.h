// What a shell shortcut (.lnk) starts, read through the shell's own link object.
#pragma once

#include <optional>
#include <string>

namespace PackageTests {

// The target path, or nothing when the file is not a readable shortcut.
std::optional<std::wstring> ReadShortcutTarget(const std::wstring& LinkPath);

}  // namespace PackageTests
