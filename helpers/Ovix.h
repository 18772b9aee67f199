// Ovix: where the maker's data lives on disk, and the few window calls a floating tool
// window needs (style, topmost band, foreground, pointer, measuring and placing).
// Every routine reports failure through its result and never throws.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace Ovix {

// The shell folders the unit knows; the ordinal indexes the CSIDL table.
enum TSpecialFolder : std::uint8_t {
  sfPersonal,
  sfAppData,
  sfLocalAppData,
  sfCommonAppData,
  sfMyPictures,
  sfCommonDocuments,
};

// The screen edge the taskbar is docked to; GetTaskbarEdge returns -1 for any other report.
enum TTaskbarEdge : int {
  teTop = 0,
  teBottom = 1,
  teLeft = 2,
  teRight = 3,
};

// Standard places on the primary monitor. Numbers above plRightHalf are accepted and leave
// the bounds as they are.
enum TPlacement : int {
  plFullHeight,
  plFullWidth,
  plTop,
  plBottom,
  plLeft,
  plRight,
  plTopLeft,
  plTopRight,
  plBottomLeft,
  plBottomRight,
  plCenter,
  plTopHalf,
  plBottomHalf,
  plLeftHalf,
  plRightHalf,
};

// The running program's data folders, each with a trailing backslash; set by ForceDataFolder.
extern std::wstring CommonDataPath;
extern std::wstring UserDataPath;

// The folder's current path without a trailing backslash; empty when the shell cannot tell.
std::wstring GetSpecialFolderPath(TSpecialFolder Kind) noexcept;
// Makes sure "Ovix Project\<Name>" exists under the roaming (or, for AllUsers, the common)
// application-data folder, stores that path in UserDataPath (or CommonDataPath) and tells
// whether the folder exists now.
bool ForceDataFolder(const std::wstring& Name, bool AllUsers) noexcept;

void SetToolWindowStyle(HWND Wnd) noexcept;
// Puts the window into or out of the topmost band and shows it.
bool SetWindowTopMost(HWND Wnd, bool TopMost) noexcept;
// Makes the window the foreground window even where the foreground lock would refuse;
// true when it is the foreground window afterwards.
bool ForceForegroundWindow(HWND Wnd) noexcept;
HWND WindowUnderCursor() noexcept;

// The window rectangle; false when the query fails or the window is minimised.
bool GetUsableWindowRect(HWND Wnd, RECT& R) noexcept;
// The same as left, top, width, height; the outputs are written only on success.
bool GetWindowBounds(HWND Wnd, int& X, int& Y, int& W, int& H) noexcept;
// The taskbar's rectangle and its TTaskbarEdge, or -1 (R untouched) when the shell cannot tell.
int GetTaskbarEdge(RECT& R) noexcept;
// True when none of the bounds' five test points lies on a monitor.
bool IsWindowOffScreen(int X, int Y, int W, int H) noexcept;
void MoveWindowTo(HWND Wnd, TPlacement Placement) noexcept;
// Centres a window that no monitor shows; maximised windows are left alone.
void EnsureWindowOnScreen(HWND Wnd) noexcept;

}  // namespace Ovix
