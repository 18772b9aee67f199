// Watches for a full-screen program in front of the bar's monitor, driven by the system's window
// events alone: nothing runs while nothing changes on the desktop.
#pragma once

#include "common/WinHandle.h"

#include <array>
#include <functional>

namespace Ui {
class TApplication;
}

// Whether a window's client area, in screen coordinates, covers the whole monitor rectangle.
bool CoversMonitor(const RECT& ClientArea, const RECT& Monitor) noexcept;

// Whether Wnd is shown full-screen on Monitor: visible, not minimised, not the desktop or the
// shell, with its client area over all of the monitor. A maximised window keeps its caption
// and frame, so its client area leaves the top of the monitor uncovered.
bool IsFullScreenWindow(HWND Wnd, HMONITOR Monitor);

class TFullScreenWatcher {
 public:
  // Posted to the bar when the full-screen program has ended; the bar hands it to Check.
  static constexpr UINT ProgramEndMessage = WM_APP + 20;

  // Starts watching at once, taking the desktop as free of full-screen windows until Check;
  // OnChange runs on this thread, through the message loop, each time a window of another
  // program starts or stops being full-screen in front of Bar's monitor. One watcher at a time.
  TFullScreenWatcher(Ui::TApplication& Application, HWND Bar, std::function<void(bool FullScreen)> OnChange);
  TFullScreenWatcher(const TFullScreenWatcher&) = delete;
  TFullScreenWatcher& operator=(const TFullScreenWatcher&) = delete;
  ~TFullScreenWatcher();

  // Looks at the foreground window now and reports a change. The bar also calls it when its
  // program stops being the active one, which Wine reports where it raises no window event.
  void Check();

 private:
  static void CALLBACK EventProc(HWINEVENTHOOK Hook, DWORD Event, HWND Wnd, LONG Object, LONG Child, DWORD Thread,
                                 DWORD Time) noexcept;
  static void CALLBACK ProgramEnded(void* Bar, BOOLEAN TimedOut) noexcept;
  // The full-screen window of another program in front of the bar's monitor, or null.
  HWND FullScreenInFront() const;
  // Waits for the full-screen program to end, as its window may go without any window event.
  void WaitForProgramEnd(HWND FullScreen);

  Ui::TApplication& FApplication;
  HWND FBar;
  std::function<void(bool FullScreen)> FOnChange;
  bool FFullScreen = false;
  // The foreground changing, a window moving or resizing, and the focus moving. Wine raises
  // none of them for other processes; there the bar's deactivation and the end of the
  // full-screen program stand in.
  std::array<Win::WinEventHook, 3> FHooks;
  Win::KernelHandle FProgram;
  Win::WaitRegistration FProgramWait;  // declared after the handle it waits on, so it goes first
};
