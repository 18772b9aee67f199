// Monitors that come and go while a test runs, on the Xorg dummy server of
// scripts/xorg-monitors-hotplug.conf: xrandr switches its second output (DUMMY1) on at
// (1920, 0)-(3200, 1024) or off, and the calls wait, boundedly, until Wine's EnumDisplayMonitors
// shows the monitors as asked. Wine sends no WM_DISPLAYCHANGE: a test sends the program what
// Windows would, once the call returns.
#pragma once

#include <windows.h>

#include <vector>

namespace TestSupport {

// Where the second monitor appears.
inline constexpr RECT HotplugMonitor{1920, 0, 3200, 1024};

// True when the display can switch the second output (xrandr runs and knows DUMMY1).
bool CanChangeMonitors();
// Switches the second monitor on or off and waits until EnumDisplayMonitors shows it there or
// gone; false when xrandr fails or Wine does not follow within TimeoutMs.
bool AddSecondMonitor(DWORD TimeoutMs = 15000);
bool RemoveSecondMonitor(DWORD TimeoutMs = 15000);
// The monitors' rectangles as EnumDisplayMonitors lists them now.
std::vector<RECT> MonitorRects();
// Sends Wnd (a window of any process) what Windows sends every top-level window once the
// monitors changed, WM_DISPLAYCHANGE with the colour depth and the primary monitor's size, and
// returns once the window has handled it; false when it did not within five seconds.
bool AnnounceDisplayChange(HWND Wnd);

}  // namespace TestSupport
