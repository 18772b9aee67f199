// What the icon in the notification area shows of the desktops: the current one's number in the
// taskbar's ink at the size the taskbar shows, Morvane's own icon while the desktops are unknown
// (and past 99, more than the square holds legibly); its tooltip the program's name and the
// desktop line.
#pragma once

#include "common/WinHandle.h"
#include "desktops/DesktopFacts.h"

#include <windows.h>

#include <string>

// The program's own name for its icon, which Windows ties to the program's path, and the message
// the icon's callbacks come as; the bar's window has no other of its own in that range.
inline constexpr GUID TrayIconId = {0x6efdf92e, 0x0b18, 0x438a, {0xb7, 0xe5, 0x00, 0x37, 0x83, 0x92, 0x62, 0xd4}};
inline constexpr UINT TrayCallbackMessage = WM_APP + 1;

// The picture at Size pixels; the program's icon comes from Instance.
Win::IconHandle TrayNumberPicture(HINSTANCE Instance, const TDesktopFacts& Facts, COLORREF Ink, int Size);
std::wstring TrayNumberTip(const TDesktopFacts& Facts);
