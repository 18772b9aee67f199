// What Explorer writes of the virtual desktops under HKEY_CURRENT_USER: the list and, on
// Windows 11, the current one in the first key; on Windows 10 the current one per logon session
// (%1 is the session's id); a renamed desktop's name in its own subkey (%1 is its GUID).
#pragma once

namespace ExplorerRegistry {

inline constexpr wchar_t VirtualDesktopsKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VirtualDesktops";
inline constexpr wchar_t SessionDesktopsKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\SessionInfo\\%1\\VirtualDesktops";
inline constexpr wchar_t DesktopNameKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VirtualDesktops\\Desktops\\%1";
inline constexpr wchar_t DesktopIdsValue[] = L"VirtualDesktopIDs";
inline constexpr wchar_t CurrentDesktopValue[] = L"CurrentVirtualDesktop";
inline constexpr wchar_t DesktopNameValue[] = L"Name";

}  // namespace ExplorerRegistry
