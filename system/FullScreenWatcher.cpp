#include "system/FullScreenWatcher.h"

#include "system/DwmAttribute.h"
#include "ui/Application.h"

#include <stdexcept>
#include <utility>

namespace {

// Window events carry no context, so the callback finds the one watcher here.
TFullScreenWatcher* Watcher = nullptr;

constexpr DWORD ForegroundEvents[] = {EVENT_SYSTEM_FOREGROUND, EVENT_OBJECT_FOCUS};

class TSystemWinEventHooks : public TWinEventHooks {
 public:
  HWINEVENTHOOK Hook(DWORD Event, DWORD Process, WINEVENTPROC Proc) override {
    return SetWinEventHook(Event, Event, nullptr, Proc, Process, 0, WINEVENT_OUTOFCONTEXT);
  }
};

bool HasClassName(HWND Wnd, const wchar_t* Name) {
  wchar_t ClassName[32] = {};
  return GetClassNameW(Wnd, ClassName, 32) > 0 && CompareStringOrdinal(ClassName, -1, Name, -1, TRUE) == CSTR_EQUAL;
}

bool IsDesktopOrShell(HWND Wnd) {
  return Wnd == GetDesktopWindow() || Wnd == GetShellWindow() || HasClassName(Wnd, L"Progman") ||
         HasClassName(Wnd, L"WorkerW");
}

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
  if (Shape.Maximised && (HasCaption || (Shape.Style & WS_THICKFRAME))) return false;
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
  Shape.Cloaked = Compositor.Cloaked(Wnd);
  Shape.FrameBounds = Compositor.FrameBounds(Wnd);
  return IsFullScreenShape(Shape, Info.rcMonitor);
}

TWinEventHooks& SystemWinEventHooks() noexcept {
  static TSystemWinEventHooks Hooks;
  return Hooks;
}

TFullScreenWatcher::TFullScreenWatcher(Ui::TApplication& Application, HWND Bar,
                                       std::function<void(bool FullScreen)> OnChange, TWinEventHooks& Hooks)
    : FApplication(Application), FBar(Bar), FOnChange(std::move(OnChange)), FHooks(Hooks) {
  if (Watcher) throw std::logic_error("Only one full-screen watcher can run at a time.");
  Watcher = this;
  for (std::size_t I = 0; I < FForegroundHooks.size(); ++I)
    FForegroundHooks[I].Reset(FHooks.Hook(ForegroundEvents[I], 0, EventProc));
}

TFullScreenWatcher::~TFullScreenWatcher() {
  for (Win::WinEventHook& Hook : FForegroundHooks) Hook.Reset();
  FLocationHook.Reset();
  FApplication.StopWaitingFor(FProgram.Get());
  Watcher = nullptr;
}

void TFullScreenWatcher::Check() {
  HWND Foreground = GetForegroundWindow();
  DWORD Process = 0;
  if (Foreground && !GetWindowThreadProcessId(Foreground, &Process)) Process = 0;
  // The bar's own moves need no watching: while its program is in front nothing is full-screen.
  if (Process == GetCurrentProcessId()) Process = 0;
  FollowForeground(Process);
  HWND FullScreen = Process ? FullScreenOf(Foreground) : nullptr;
  WaitForProgramEnd(FullScreen ? Process : 0);
  const bool Now = FullScreen != nullptr;
  if (Now == FFullScreen) return;
  FFullScreen = Now;
  if (FOnChange) FOnChange(Now);
}

HWND TFullScreenWatcher::FullScreenOf(HWND Foreground) const {
  return IsFullScreenWindow(Foreground, MonitorFromWindow(FBar, MONITOR_DEFAULTTONEAREST)) ? Foreground : nullptr;
}

void TFullScreenWatcher::FollowForeground(DWORD Process) {
  if (Process == FLocationProcess && (FLocationHook || !Process)) return;
  FLocationHook.Reset();
  FLocationProcess = Process;
  if (Process) FLocationHook.Reset(FHooks.Hook(EVENT_OBJECT_LOCATIONCHANGE, Process, EventProc));
}

void TFullScreenWatcher::WaitForProgramEnd(DWORD Process) {
  if (Process == FProgramId) return;
  FApplication.StopWaitingFor(FProgram.Get());
  FProgram.Reset();
  FProgramId = Process;
  if (!Process) return;
  FProgram.Reset(OpenProcess(SYNCHRONIZE, FALSE, Process));
  // Once: an ended process stays signalled.
  FApplication.WaitFor(FProgram.Get(), [this] {
    FApplication.StopWaitingFor(FProgram.Get());
    Check();
  });
}

void CALLBACK TFullScreenWatcher::EventProc(HWINEVENTHOOK, DWORD Event, HWND Wnd, LONG Object, LONG Child, DWORD,
                                            DWORD) noexcept {
  if (!Watcher) return;
  // The pointer and the caret of the program in front move as location changes too; only its
  // window matters.
  if (Event == EVENT_OBJECT_LOCATIONCHANGE &&
      (Object != OBJID_WINDOW || Child != CHILDID_SELF || Wnd != GetForegroundWindow()))
    return;
  TFullScreenWatcher& Self = *Watcher;
  Self.FApplication.Guard([&] { Self.Check(); });
}
