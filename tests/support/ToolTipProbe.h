// Tooltips of another process, found and read from outside: a "tooltips_class32" window owned
// by the window of its tools.
#pragma once

#include <windows.h>

#include <string>

namespace TestSupport {

// The tooltip owned by Owner that is showing now, or null.
HWND FindVisibleToolTip(HWND Owner);
// Every tooltip window of a process, showing or not.
int CountToolTips(DWORD ProcessId);
// The tip's text, which stays after the tip hides; GetWindowTextW reads nothing across processes.
std::wstring ToolTipText(HWND Tip);

}  // namespace TestSupport
