// Watches for a full-screen program in front of the bar's monitor, driven by the system's window
// events alone: nothing runs while nothing changes on the desktop.
#pragma once

#include "common/WinHandle.h"

#include <array>
#include <functional>
#include <optional>

namespace Ui {
class TApplication;
}

// What tells a full-screen program from an ordinary window.
struct TWindowShape {
  bool Visible = false;
  bool Minimised = false;
  bool Maximised = false;
  // The desktop and the shell's desktop windows cover every monitor without being a program.
  bool DesktopOrShell = false;
  // Kept off the screen by the system: on another virtual desktop, or a suspended app.
  bool Cloaked = false;
  LONG_PTR Style = 0;
  RECT WindowRect{};
  // The window as drawn, without the invisible resizing borders, where the system tells.
  std::optional<RECT> FrameBounds;
};

// Whether a rectangle in screen coordinates covers the whole monitor rectangle.
bool CoversMonitor(const RECT& Area, const RECT& Monitor) noexcept;

// Whether a window of that shape is a full-screen program on Monitor: shown, its own rectangle
// over all of the monitor, and not a maximised window with a caption or a sizing frame, which is
// an ordinary window even where it covers the monitor (programs that draw their own title bar
// have their client area over all of the window).
bool IsFullScreenShape(const TWindowShape& Shape, const RECT& Monitor) noexcept;

// What the compositor tells of a window; a test stands in to say that a window is cloaked,
// which Wine's compositor never tells.
class TCompositor {
 public:
  virtual ~TCompositor() = default;
  // Whether the system keeps Wnd off the screen; false where it cannot tell.
  virtual bool Cloaked(HWND Wnd) = 0;
  // Wnd as drawn, without its invisible resizing borders; nothing where the system cannot tell.
  virtual std::optional<RECT> FrameBounds(HWND Wnd) = 0;
};

// The running system's DwmGetWindowAttribute.
TCompositor& SystemCompositor() noexcept;

// Whether Wnd is shown full-screen on Monitor, from what the system tells of it now.
bool IsFullScreenWindow(HWND Wnd, HMONITOR Monitor, TCompositor& Compositor = SystemCompositor());

// Sets the watcher's window event hooks, out of context; a test stands in to see which process
// each one is for.
class TWinEventHooks {
 public:
  virtual ~TWinEventHooks() = default;
  // A hook for one event of one process (0: of every process); null when it cannot be set.
  virtual HWINEVENTHOOK Hook(DWORD Event, DWORD Process, WINEVENTPROC Proc) = 0;
};

// The running system's SetWinEventHook.
TWinEventHooks& SystemWinEventHooks() noexcept;

class TFullScreenWatcher {
 public:
  // Starts watching at once, taking the desktop as free of full-screen windows until Check;
  // OnChange runs on this thread, through the message loop, each time a window of another
  // program starts or stops being full-screen in front of Bar's monitor. One watcher at a time.
  TFullScreenWatcher(Ui::TApplication& Application, HWND Bar, std::function<void(bool FullScreen)> OnChange,
                     TWinEventHooks& Hooks = SystemWinEventHooks());
  TFullScreenWatcher(const TFullScreenWatcher&) = delete;
  TFullScreenWatcher& operator=(const TFullScreenWatcher&) = delete;
  ~TFullScreenWatcher();

  // Looks at the foreground window now and reports a change. The bar also calls it when its
  // program stops being the active one, which Wine reports where it raises no window event.
  void Check();

 private:
  static void CALLBACK EventProc(HWINEVENTHOOK Hook, DWORD Event, HWND Wnd, LONG Object, LONG Child, DWORD Thread,
                                 DWORD Time) noexcept;
  // The full-screen window of another program in front of the bar's monitor, or null.
  HWND FullScreenOf(HWND Foreground) const;
  // Moves and resizes matter only for the program in front: the location hook follows it, so
  // that the pointer and the caret moving over other programs never wake the bar.
  void FollowForeground(DWORD Process);
  // Has the message loop wait for the full-screen program (0: none) to end, as its window may
  // go without any window event.
  void WaitForProgramEnd(DWORD Process);

  Ui::TApplication& FApplication;
  HWND FBar;
  std::function<void(bool FullScreen)> FOnChange;
  TWinEventHooks& FHooks;
  bool FFullScreen = false;
  // The foreground changing and the focus moving, in every process. Wine raises neither for
  // other processes but the focus; there the bar's deactivation and the end of the full-screen
  // program stand in.
  std::array<Win::WinEventHook, 2> FForegroundHooks;
  DWORD FLocationProcess = 0;
  Win::WinEventHook FLocationHook;
  DWORD FProgramId = 0;
  Win::KernelHandle FProgram;
};
