/*
 * Decides which monitor, if any, a program other than the bar's own covers from the front, and
 * tells OnChange when that changes. Three signals lead to Check: window events reaching EventProc
 * through the static Watcher pointer, the shell's application-bar notices reaching HandleMessage,
 * and the end of the full-screen program's process, which the application is asked to wait for.
 * Check asks TFrontQuestions for the front window's process and monitor. The system's answer comes
 * from IsFullScreenWindow, which reads the cheap window state first and asks the compositor only
 * when that state already passes.
 */
#include "system/FullScreenWatcher.h"

#include "system/DwmAttribute.h"
#include "ui/Application.h"

#include <shellapi.h>

#include <stdexcept>
#include <utility>

namespace {

// Window events carry no context, so the callback finds the one watcher here.
TFullScreenWatcher* Watcher = nullptr;

class TSystemWinEventHooks : public TWinEventHooks {
 public:
  HWINEVENTHOOK Hook(DWORD Event, DWORD Process, WINEVENTPROC Proc) override {
    // The first and last event are the same, so the hook hears only Event. Because the hook is out
    // of context, the callback runs on this thread as its messages are handled.
    return SetWinEventHook(Event, Event, nullptr, Proc, Process, 0, WINEVENT_OUTOFCONTEXT);
  }
};

bool HasClassName(HWND Wnd, const wchar_t* Name) {
  wchar_t ClassName[32] = {};
  // A class name longer than 31 characters is cut short to fit and so never matches. The
  // comparison ignores case.
  return GetClassNameW(Wnd, ClassName, 32) > 0 && CompareStringOrdinal(ClassName, -1, Name, -1, TRUE) == CSTR_EQUAL;
}

bool IsDesktopOrShell(HWND Wnd) {
  return Wnd == GetDesktopWindow() || Wnd == GetShellWindow() || HasClassName(Wnd, L"Progman") ||
         HasClassName(Wnd, L"WorkerW");
}

class TSystemFrontQuestions : public TFrontQuestions {
 public:
  DWORD ProcessOf(HWND Wnd) override {
    DWORD Process = 0;
    // A window that has gone gives 0 here, and the answer is then 0.
    return GetWindowThreadProcessId(Wnd, &Process) ? Process : 0;
  }
  HMONITOR FullScreenMonitor(HWND Wnd) override {
    const HMONITOR Monitor = MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST);
    return IsFullScreenWindow(Wnd, Monitor) ? Monitor : nullptr;
  }
};

class TSystemCompositor : public TCompositor {
 public:
  bool Cloaked(HWND Wnd) override { return IsCloaked(Wnd); }
  std::optional<RECT> FrameBounds(HWND Wnd) override { return DwmAttribute<RECT>(Wnd, DWMWA_EXTENDED_FRAME_BOUNDS); }
};

// What costs nothing to ask; the compositor is asked only about a window that may count.
TWindowShape ReadPlainShape(HWND Wnd) {
  TWindowShape Shape;
  Shape.Visible = IsWindowVisible(Wnd) != FALSE;
  Shape.Minimised = IsIconic(Wnd) != FALSE;
  Shape.Maximised = IsZoomed(Wnd) != FALSE;
  Shape.DesktopOrShell = IsDesktopOrShell(Wnd);
  Shape.Style = GetWindowLongPtrW(Wnd, GWL_STYLE);
  // A window whose rectangle cannot be read counts as hidden, so IsFullScreenShape refuses it.
  if (!GetWindowRect(Wnd, &Shape.WindowRect)) Shape.Visible = false;
  return Shape;
}

}  // namespace

bool CoversMonitor(const RECT& Area, const RECT& Monitor) noexcept {
  return Area.left <= Monitor.left && Area.top <= Monitor.top && Area.right >= Monitor.right &&
         Area.bottom >= Monitor.bottom;
}

bool IsFullScreenShape(const TWindowShape& Shape, const RECT& Monitor) noexcept {
  if (!Shape.Visible || Shape.Minimised || Shape.DesktopOrShell || Shape.Cloaked) return false;
  const bool HasCaption = (Shape.Style & WS_CAPTION) == WS_CAPTION;
  // A maximised window can cover the monitor only by overhanging it. On a 1920 by 1080 monitor its
  // rectangle may run from -8,-8 to 1928,1088, which CoversMonitor accepts, so a caption or sizing
  // frame rules it out first.
  if (Shape.Maximised && (HasCaption || (Shape.Style & WS_THICKFRAME))) return false;
  // Where the frame bounds are known, they are tested instead of the window rectangle.
  return CoversMonitor(Shape.FrameBounds.value_or(Shape.WindowRect), Monitor);
}

TCompositor& SystemCompositor() noexcept {
  static TSystemCompositor Compositor;
  return Compositor;
}

bool IsFullScreenWindow(HWND Wnd, HMONITOR Monitor, TCompositor& Compositor) {
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  if (!Wnd || !Monitor || !GetMonitorInfoW(Monitor, &Info)) return false;
  TWindowShape Shape = ReadPlainShape(Wnd);
  // The frame bounds lie within the window rectangle, so they can only take a window out.
  if (!IsFullScreenShape(Shape, Info.rcMonitor)) return false;
  // The two compositor questions are asked only here, for a window that has already passed.
  Shape.Cloaked = Compositor.Cloaked(Wnd);
  Shape.FrameBounds = Compositor.FrameBounds(Wnd);
  return IsFullScreenShape(Shape, Info.rcMonitor);
}

TWinEventHooks& SystemWinEventHooks() noexcept {
  static TSystemWinEventHooks Hooks;
  return Hooks;
}

TFrontQuestions& SystemFrontQuestions() noexcept {
  static TSystemFrontQuestions Questions;
  return Questions;
}

TFullScreenWatcher::TFullScreenWatcher(Ui::TApplication& Application, HWND Bar,
                                       std::function<void(HMONITOR Covered)> OnChange, TWinEventHooks& Hooks,
                                       TFrontQuestions& Questions)
    : FApplication(Application), FBar(Bar), FOnChange(std::move(OnChange)), FHooks(Hooks), FQuestions(Questions) {
  // The check comes before Watcher is set, so a refused second watcher leaves the first one's
  // pointer as it was.
  if (Watcher) throw std::logic_error("Only one full-screen watcher can run at a time.");
  Watcher = this;
  FForegroundHook.Reset(FHooks.Hook(EVENT_SYSTEM_FOREGROUND, 0, EventProc));
  FFocusHook.Reset(FHooks.Hook(EVENT_OBJECT_FOCUS, 0, EventProc));
  // If the name cannot be registered, the message stays 0. There is then no application bar, and
  // HandleMessage passes every message on.
  FNoticeMessage = RegisterWindowMessageW(AppBarNoticeName);
  if (FNoticeMessage) FAppBar = RegisterAppBar(FBar, FNoticeMessage);
}

TFullScreenWatcher::~TFullScreenWatcher() {
  // The bar registration and the hooks go first, so no notice or event should come in while the
  // rest is torn down; Watcher is cleared last.
  FAppBar.Reset();
  FForegroundHook.Reset();
  FFocusHook.Reset();
  FApplication.StopWaitingFor(FProgram.Get());
  Watcher = nullptr;
}

void TFullScreenWatcher::Check() {
  HWND Foreground = GetForegroundWindow();
  // It is recorded before the questions are asked, so HandleWinEvent can tell a move inside this
  // same window from a new front.
  FDecidedFront = Foreground;
  DWORD Process = Foreground ? FQuestions.ProcessOf(Foreground) : 0;
  // While the bar's own program is in front nothing is full-screen.
  if (Process == GetCurrentProcessId()) Process = 0;
  const HMONITOR Now = Process ? FQuestions.FullScreenMonitor(Foreground) : nullptr;
  // A front that covers no monitor ends any wait on the earlier program.
  WaitForProgramEnd(Now ? Process : 0);
  // If the same monitor is covered as before, OnChange is not called again.
  if (Now == FCovered) return;
  FCovered = Now;
  if (FOnChange) FOnChange(Now);
}

// The shell sends it for the desktop too, and for a program on another monitor: a sign to
// decide again, not an answer.
std::optional<LRESULT> TFullScreenWatcher::HandleMessage(UINT Msg, WPARAM WParam, LPARAM) {
  // Every shell notice is answered with 0, but only ABN_FULLSCREENAPP leads to a new decision.
  if (!FNoticeMessage || Msg != FNoticeMessage) return std::nullopt;
  if (WParam == ABN_FULLSCREENAPP) Check();
  return 0;
}

void TFullScreenWatcher::WaitForProgramEnd(DWORD Process) {
  // If the same program is still in front, its wait stays and the process is not opened again.
  if (Process == FProgramId) return;
  FApplication.StopWaitingFor(FProgram.Get());
  FProgram.Reset();
  FProgramId = Process;
  if (!Process) return;
  FProgram.Reset(OpenProcess(SYNCHRONIZE, FALSE, Process));
  // Once: an ended process stays signalled.
  FApplication.WaitFor(FProgram.Get(), [this] {
    FApplication.StopWaitingFor(FProgram.Get());
    // The program has ended, so its windows are gone: the front is decided again.
    Check();
  });
}

void TFullScreenWatcher::HandleWinEvent(DWORD Event) {
  // The first foreground event shows that the system raises them, so the focus hook is dropped and
  // every later change of front comes through this event.
  if (Event == EVENT_SYSTEM_FOREGROUND)
    FFocusHook.Reset();
  else if (GetForegroundWindow() == FDecidedFront)
    return;  // a move inside the window in front, which changes nothing the watch decides
  Check();
}

void CALLBACK TFullScreenWatcher::EventProc(HWINEVENTHOOK, DWORD Event, HWND, LONG, LONG, DWORD, DWORD) noexcept {
  if (!Watcher) return;
  TFullScreenWatcher& Self = *Watcher;
  Self.FApplication.Guard([&] { Self.HandleWinEvent(Event); });
}
