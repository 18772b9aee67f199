// What a shell shortcut (.lnk) starts, read through the shell's own link object.
#pragma once

#include <optional>
#include <string>

namespace TestSupport {

struct ShortcutFacts {
  std::wstring Target;
  std::wstring WorkingFolder;
  std::wstring Description;  // the comment Explorer shows in the shortcut's tooltip
};

// Nothing when the file is not a readable shortcut.
std::optional<ShortcutFacts> ReadShortcut(const std::wstring& LinkPath);
std::optional<std::wstring> ReadShortcutTarget(const std::wstring& LinkPath);
// Makes a shortcut to Target, as another copy's installer would; false when it could not.
bool WriteShortcut(const std::wstring& LinkPath, const std::wstring& Target);

}  // namespace TestSupport
