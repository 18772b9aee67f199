// The bar's commands, each the system's own shortcut: the previous or the next virtual desktop,
// and Task View. Each holds the calling thread until the system has taken it in.
#pragma once

#include <windows.h>

class TDesktopWatcher;

// Win+Ctrl+Left or Win+Ctrl+Right, held long enough for the system to see the shortcut. With
// GoRound, while the desktops are known, the previous one of the first is the last and the
// next one of the last is the first, reached step by step as SwitchToDesktop does.
void SwitchToPreviousDesktop(TDesktopWatcher& Desktops, bool GoRound);
void SwitchToNextDesktop(TDesktopWatcher& Desktops, bool GoRound);
// Win+Ctrl and the arrow towards desktop Index (counted from 0) once for each desktop on the
// way, each time until the registry shows the next one current; nothing while the desktops
// are unknown or there is no such desktop.
void SwitchToDesktop(TDesktopWatcher& Desktops, int Index);
// Win+Tab, held until Task View shows (see WaitForTaskView).
void OpenTaskView(HWND Bar);
// Waits, polling, until Task View is under the pointer or in front, or another window has
// taken the foreground from Bar; false after about five seconds without that.
bool WaitForTaskView(HWND Bar);
