// Where a per-user install of Morvane puts things, read from the running user's folders,
// and a way back to a profile without any of it.
#pragma once

#include <string>

namespace PackageTests {

struct InstallLayout {
  std::wstring Folder;  // without a trailing backslash
  std::wstring Exe;
  std::wstring Uninstaller;
  std::wstring StartMenuShortcut;
  std::wstring StartupShortcut;
  std::wstring SettingsFile;  // the bar's own file, which an uninstall leaves
};

extern const wchar_t* const UninstallKey;  // under HKEY_CURRENT_USER

InstallLayout ReadInstallLayout();
bool UninstallKeyExists();
// Removes the install folder, both shortcuts and the uninstall entry; true when none is left.
bool RemoveInstallation(const InstallLayout& Layout);

}  // namespace PackageTests
