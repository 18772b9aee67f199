// Explorer's virtual-desktop values in this prefix's registry, set up and cleared for a test:
// the list of desktops, their names and the current one, in either layout.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Where the current desktop is kept: beside the list (Windows 11), or in the logon session's
// key (Windows 10).
enum TDesktopLayout { dlWindows11, dlWindows10 };

// The keys under HKEY_CURRENT_USER: the list's, and this process's session's.
std::wstring DesktopsKeyPath();
std::wstring SessionDesktopsKeyPath();
// The key that holds the current desktop in a layout.
std::wstring CurrentDesktopKeyPath(TDesktopLayout Layout);
// The key of a desktop's name, with the GUID as StringFromGUID2 writes it.
std::wstring DesktopNameKeyPath(int Index);

// The GUID of the test's desktop at Index; distinct for every index.
GUID TestDesktopId(int Index);

struct TDesktopSetup {
  int Count = 3;
  TDesktopLayout Layout = dlWindows11;
  std::optional<int> Current = std::nullopt;  // none: no current value, as before the first switch
  std::vector<std::pair<int, std::wstring>> Names = {};
};

// Clears the desktops' keys, then writes the list, the names and the current one.
bool SetUpDesktops(const TDesktopSetup& Setup);
// Deletes the list's key with the names below it and the session's key.
void ClearDesktops();
// Writes the current desktop as the GUID of desktop Index (which may lie outside the list).
bool WriteCurrentDesktop(TDesktopLayout Layout, int Index);
bool WriteDesktopName(int Index, const std::wstring& Name);
// Writes the list as these GUIDs, and the current desktop as a GUID, as Explorer does when a
// desktop is made or closed.
bool WriteDesktopList(const std::vector<GUID>& List);
bool WriteCurrentDesktopId(TDesktopLayout Layout, const GUID& Id);
// The list's GUIDs, in order; empty when there is no list.
std::vector<GUID> ReadDesktopList();
// The place in the list of the layout's current value; nothing when it is absent or not in it.
std::optional<int> ReadCurrentDesktop(TDesktopLayout Layout);

// Runs the system's reg.exe as a process of its own, as another program writes the registry;
// true when it ends with 0. Keys are named from "HKCU\".
bool RunRegTool(const std::wstring& Arguments);
// Bytes as reg.exe takes a REG_BINARY after /d.
std::wstring HexBytes(const void* Bytes, std::size_t Count);

}  // namespace TestSupport
