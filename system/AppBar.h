// A window of the program registered with the shell as an application bar that reserves no room
// on the screen: the shell then tells it when a full-screen program opens or closes on its
// monitor.
#pragma once

#include "common/WinHandle.h"

namespace Win {

// Takes Wnd off the shell's list of application bars.
void RemoveAppBar(HWND Wnd) noexcept;
using AppBarRegistration = Owned<HWND, 0, RemoveAppBar>;

}  // namespace Win

// Registers Wnd, whose window procedure gets the shell's notices as Message (wParam: which
// notice); nothing when the shell refuses, as it does for a window registered already.
Win::AppBarRegistration RegisterAppBar(HWND Wnd, UINT Message) noexcept;
