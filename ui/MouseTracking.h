// Asks the system for a window's hover and leave events. A thread tracks one window at a time,
// and under Wine each request replaces the one before, so a request keeps what the thread
// tracks already for the same part of the same window: the tooltips' hover and the form's
// leave then never cancel each other.
#pragma once

#include <windows.h>

namespace Ui {

// Flags: TME_HOVER and TME_LEAVE, with TME_NONCLIENT for the frame instead of the client area.
// A request for the leave alone that is tracked already is not made again.
void TrackMouse(HWND Wnd, DWORD Flags) noexcept;

}  // namespace Ui
