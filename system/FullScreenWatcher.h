// Watches for a full-screen program in front of the bar's monitor, driven by the system's window
// events and the shell's notices alone: nothing runs while the window in front stays as it is,
// whatever moves inside it.
#pragma once

#include "common/WinHandle.h"
#include "system/AppBar.h"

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

// Sets the watcher's window event hooks, out of context; a test stands in to see which events
// it hears and which reach it.
class TWinEventHooks {
 public:
  virtual ~TWinEventHooks() = default;
  // A hook for one event of one process (0: of every process); null when it cannot be set.
  virtual HWINEVENTHOOK Hook(DWORD Event, DWORD Process, WINEVENTPROC Proc) = 0;
};

// The running system's SetWinEventHook.
TWinEventHooks& SystemWinEventHooks() noexcept;

// What the watcher asks of the window in front; a test stands in to count the questions.
class TFrontQuestions {
 public:
  virtual ~TFrontQuestions() = default;
  // The process of Wnd; 0 when it has gone.
  virtual DWORD ProcessOf(HWND Wnd) = 0;
  // The monitor Wnd is shown full-screen on, as IsFullScreenWindow tells; null for none.
  virtual HMONITOR FullScreenMonitor(HWND Wnd) = 0;
};

// The running system's answers.
TFrontQuestions& SystemFrontQuestions() noexcept;

// The message, registered under this name, in which the shell's application-bar notices come to
// the bar's window.
inline constexpr wchar_t AppBarNoticeName[] = L"TFullScreenWatcher.AppBarNotice";

class TFullScreenWatcher {
 public:
  // Starts watching at once, taking the desktop as free of full-screen windows until Check;
  // OnChange runs on this thread, through the message loop, each time the monitor that a window
  // of another program covers in front changes (null: none is covered). Bar's window procedure
  // hands its messages to HandleMessage. One watcher at a time.
  TFullScreenWatcher(Ui::TApplication& Application, HWND Bar, std::function<void(HMONITOR Covered)> OnChange,
                     TWinEventHooks& Hooks = SystemWinEventHooks(),
                     TFrontQuestions& Questions = SystemFrontQuestions());
  TFullScreenWatcher(const TFullScreenWatcher&) = delete;
  TFullScreenWatcher& operator=(const TFullScreenWatcher&) = delete;
  ~TFullScreenWatcher();

  // Looks at the foreground window now and reports a change. The bar also calls it when its
  // program stops being the active one, which Wine reports where it raises no window event.
  void Check();
  // Answers the shell's notices to Bar; nothing for the other messages.
  std::optional<LRESULT> HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);

 private:
  static void CALLBACK EventProc(HWINEVENTHOOK Hook, DWORD Event, HWND Wnd, LONG Object, LONG Child, DWORD Thread,
                                 DWORD Time) noexcept;
  // A window event heard: a sign of a new front unless it leaves the front as it was.
  void HandleWinEvent(DWORD Event);
  // Has the message loop wait for the full-screen program (0: none) to end, as its window may
  // go without any window event.
  void WaitForProgramEnd(DWORD Process);

  Ui::TApplication& FApplication;
  HWND FBar;
  std::function<void(HMONITOR Covered)> FOnChange;
  TWinEventHooks& FHooks;
  TFrontQuestions& FQuestions;
  HMONITOR FCovered = nullptr;
  // The window in front when the watcher last decided.
  HWND FDecidedFront = nullptr;
  // Windows raises the foreground event at every change of the front, for every process. Wine
  // raises none, and there a focus move is the only sign of a new front: the focus hook is
  // heard until the first foreground event tells that the system raises them.
  Win::WinEventHook FForegroundHook;
  Win::WinEventHook FFocusHook;
  // A window going full-screen where it is, as a video player does, changes no front; the
  // shell tells an application bar instead (Wine never does).
  UINT FNoticeMessage = 0;
  Win::AppBarRegistration FAppBar;
  DWORD FProgramId = 0;
  Win::KernelHandle FProgram;
};
