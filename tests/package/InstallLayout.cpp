/*
 * Derives where a per-user install goes from the current user's shell folders. It also removes an
 * install piece by piece: the folder tree, both shortcuts and the uninstall registry key. The
 * removal reports success only when every piece is gone.
 */
#include "tests/package/InstallLayout.h"

#include "common/WinHandle.h"
#include "tests/support/TempFolder.h"

#include <shlobj.h>

namespace PackageTests {

const wchar_t* const UninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvane";

namespace {
// Gives an empty path when the shell cannot resolve the folder.
std::wstring KnownFolder(int Csidl) {
  wchar_t Path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, Csidl, nullptr, SHGFP_TYPE_CURRENT, Path))) return {};
  return Path;
}
}  // namespace

InstallLayout ReadInstallLayout() {
  InstallLayout Layout;
  Layout.Folder = KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\Morvane";
  Layout.Exe = Layout.Folder + L"\\Morvane.exe";
  Layout.Uninstaller = Layout.Folder + L"\\Uninstall.exe";
  Layout.StartMenuShortcut = KnownFolder(CSIDL_PROGRAMS) + L"\\Morvane.lnk";
  Layout.StartupShortcut = KnownFolder(CSIDL_STARTUP) + L"\\Morvane.lnk";
  Layout.SettingsFile = TestSupport::RoamingAppDataPath() + L"\\Ovix Project\\Morvane\\Morvane.xml";
  return Layout;
}

bool UninstallKeyExists() {
  HKEY Key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, UninstallKey, 0, KEY_READ, &Key) != ERROR_SUCCESS) return false;
  // The key is opened only to learn that it exists; the wrapper holds it for the rest of the
  // scope.
  Win::RegistryKey Owner(Key);
  return true;
}

bool RemoveInstallation(const InstallLayout& Layout) {
  using TestSupport::RemoveTree;
  bool Removed = RemoveTree(Layout.Folder);
  // RemoveTree comes first on each line, so every piece is attempted even after an earlier
  // failure, and "&& Removed" carries any failure forward.
  Removed = RemoveTree(Layout.StartMenuShortcut) && Removed;
  Removed = RemoveTree(Layout.StartupShortcut) && Removed;
  // The result is ignored because a missing key is the usual case; the existence check below
  // decides success.
  RegDeleteTreeW(HKEY_CURRENT_USER, UninstallKey);
  return Removed && !UninstallKeyExists();
}

}  // namespace PackageTests
