#include "tests/support/MonitorHotplug.h"

#include "common/WinHandle.h"
#include "tests/support/UnixShell.h"

#include <algorithm>
#include <string>

namespace TestSupport {

namespace {

bool RunsCleanly(const std::string& Command) {
  const auto Code = RunUnixShell(Command);
  return Code && *Code == 0;
}

BOOL CALLBACK AddRect(HMONITOR Monitor, HDC, LPRECT, LPARAM Param) noexcept {
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  if (GetMonitorInfoW(Monitor, &Info)) reinterpret_cast<std::vector<RECT>*>(Param)->push_back(Info.rcMonitor);
  return TRUE;
}

bool SecondMonitorShown() {
  const std::vector<RECT> Rects = MonitorRects();
  return std::any_of(Rects.begin(), Rects.end(), [](const RECT& R) { return EqualRect(&R, &HotplugMonitor); });
}

// Wine takes the outputs anew once a client has asked the server for them after the change;
// until then a process can go on reading the old ones.
bool WaitUntilShown(bool Shown, DWORD TimeoutMs) {
  if (!RunsCleanly("xrandr >/dev/null")) return false;
  const ULONGLONG Deadline = GetTickCount64() + TimeoutMs;
  while (SecondMonitorShown() != Shown) {
    if (GetTickCount64() >= Deadline) return false;
    Sleep(50);
  }
  return true;
}

}  // namespace

std::vector<RECT> MonitorRects() {
  std::vector<RECT> Rects;
  EnumDisplayMonitors(nullptr, nullptr, AddRect, reinterpret_cast<LPARAM>(&Rects));
  return Rects;
}

bool CanChangeMonitors() { return RunsCleanly("xrandr 2>/dev/null | grep -q '^DUMMY1 '"); }

bool AddSecondMonitor(DWORD TimeoutMs) {
  // The output keeps a mode once added; adding it again fails harmlessly.
  return RunsCleanly(
             "xrandr --addmode DUMMY1 1280x1024 2>/dev/null; "
             "xrandr --output DUMMY1 --mode 1280x1024 --right-of DUMMY0") &&
         WaitUntilShown(true, TimeoutMs);
}

bool RemoveSecondMonitor(DWORD TimeoutMs) {
  return RunsCleanly("xrandr --output DUMMY1 --off") && WaitUntilShown(false, TimeoutMs);
}

bool AnnounceDisplayChange(HWND Wnd) {
  const Win::WindowDC Screen(nullptr);
  const int Bits = Screen.Get() ? GetDeviceCaps(Screen.Get(), BITSPIXEL) : 32;
  const LPARAM Size = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  DWORD_PTR Result = 0;
  return SendMessageTimeoutW(Wnd, WM_DISPLAYCHANGE, static_cast<WPARAM>(Bits), Size, SMTO_ABORTIFHUNG, 5000, &Result) !=
         0;
}

}  // namespace TestSupport
