// The bar's commands, each the system's own shortcut: the previous or the next virtual desktop,
// and Task View. Each holds the calling thread until the system has taken it in.
#pragma once

#include <windows.h>

// Win+Ctrl+Arrow (VK_LEFT or VK_RIGHT), held long enough for the system to see the shortcut.
void SwitchDesktop(BYTE Arrow);
// Win+Tab, held until Task View shows (see WaitForTaskView).
void OpenTaskView(HWND Bar);
// Waits, polling, until Task View is under the pointer or in front, or another window has
// taken the foreground from Bar; false after about five seconds without that.
bool WaitForTaskView(HWND Bar);
