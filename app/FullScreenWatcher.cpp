/*
 * Decides whether another program's window covers the bar's monitor. Window events hooked out of
 * context reach EventProc, which finds the single watcher through a file-level pointer and runs
 * Check. Check reports to OnChange only when the state differs from the last one. When a window
 * turns full-screen, its process is opened for a one-shot wait that posts ProgramEndMessage to the
 * bar, because that window may go without any event; when the state clears, the wait goes first,
 * then the process handle.
 */
#include "app/FullScreenWatcher.h"

#include "ui/Application.h"

#include <stdexcept>
#include <utility>

namespace {

// Window events carry no context, so the callback finds the one watcher here.
TFullScreenWatcher* Watcher = nullptr;

constexpr DWORD WatchedEvents[] = {EVENT_SYSTEM_FOREGROUND, EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_FOCUS};

bool HasClassName(HWND Wnd, const wchar_t* Name) {
  // Names are compared ignoring case; a class name longer than 31 characters is cut off and cannot
  // match.
  wchar_t ClassName[32] = {};
  return GetClassNameW(Wnd, ClassName, 32) > 0 && CompareStringOrdinal(ClassName, -1, Name, -1, TRUE) == CSTR_EQUAL;
}

// The desktop and the shell's desktop windows cover every monitor without being a program.
bool IsDesktopOrShell(HWND Wnd) {
  return Wnd == GetDesktopWindow() || Wnd == GetShellWindow() || HasClassName(Wnd, L"Progman") ||
         HasClassName(Wnd, L"WorkerW");
}

}  // namespace

bool CoversMonitor(const RECT& ClientArea, const RECT& Monitor) noexcept {
  return ClientArea.left <= Monitor.left && ClientArea.top <= Monitor.top && ClientArea.right >= Monitor.right &&
         ClientArea.bottom >= Monitor.bottom;
}

bool IsFullScreenWindow(HWND Wnd, HMONITOR Monitor) {
  if (!Wnd || !Monitor || !IsWindowVisible(Wnd) || IsIconic(Wnd) || IsDesktopOrShell(Wnd)) return false;
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  RECT Client{};
  if (!GetMonitorInfoW(Monitor, &Info) || !GetClientRect(Wnd, &Client)) return false;
  // Two points turn the client rectangle into screen coordinates.
  MapWindowPoints(Wnd, nullptr, reinterpret_cast<POINT*>(&Client), 2);
  return CoversMonitor(Client, Info.rcMonitor);
}

TFullScreenWatcher::TFullScreenWatcher(Ui::TApplication& Application, HWND Bar,
                                       std::function<void(bool FullScreen)> OnChange)
    : FApplication(Application), FBar(Bar), FOnChange(std::move(OnChange)) {
  // The file-level pointer is the callbacks' only link, so a second watcher would take it from the
  // first.
  if (Watcher) throw std::logic_error("Only one full-screen watcher can run at a time.");
  Watcher = this;
  for (std::size_t I = 0; I < FHooks.size(); ++I)
    FHooks[I].Reset(
        SetWinEventHook(WatchedEvents[I], WatchedEvents[I], nullptr, EventProc, 0, 0, WINEVENT_OUTOFCONTEXT));
}

TFullScreenWatcher::~TFullScreenWatcher() {
  for (Win::WinEventHook& Hook : FHooks) Hook.Reset();
  Watcher = nullptr;
}

void TFullScreenWatcher::Check() {
  HWND FullScreen = FullScreenInFront();
  const bool Now = FullScreen != nullptr;
  // Repeated events with an unchanged state report nothing.
  if (Now == FFullScreen) return;
  FFullScreen = Now;
  if (Now) {
    WaitForProgramEnd(FullScreen);
  } else {
    // The wait registration is dropped before the process handle it waits on.
    FProgramWait.Reset();
    FProgram.Reset();
  }
  if (FOnChange) FOnChange(Now);
}

HWND TFullScreenWatcher::FullScreenInFront() const {
  HWND Foreground = GetForegroundWindow();
  DWORD Process = 0;
  // Windows of this process, the bar and its boxes among them, never count.
  if (!Foreground || !GetWindowThreadProcessId(Foreground, &Process) || Process == GetCurrentProcessId())
    return nullptr;
  return IsFullScreenWindow(Foreground, MonitorFromWindow(FBar, MONITOR_DEFAULTTONEAREST)) ? Foreground : nullptr;
}

void TFullScreenWatcher::WaitForProgramEnd(HWND FullScreen) {
  FProgramWait.Reset();
  DWORD Process = 0;
  GetWindowThreadProcessId(FullScreen, &Process);
  // Where the process cannot be opened, no wait is registered and only window events report the
  // end.
  FProgram.Reset(OpenProcess(SYNCHRONIZE, FALSE, Process));
  HANDLE Wait = nullptr;
  if (FProgram && RegisterWaitForSingleObject(&Wait, FProgram.Get(), ProgramEnded, FBar, INFINITE, WT_EXECUTEONLYONCE))
    FProgramWait.Reset(Wait);
}

void CALLBACK TFullScreenWatcher::ProgramEnded(void* Bar, BOOLEAN) noexcept {
  // Runs on a thread-pool thread, so it only posts a message, and Check runs later on the bar's
  // thread.
  PostMessageW(static_cast<HWND>(Bar), ProgramEndMessage, 0, 0);
}

void CALLBACK TFullScreenWatcher::EventProc(HWINEVENTHOOK, DWORD Event, HWND Wnd, LONG Object, LONG Child, DWORD,
                                            DWORD) noexcept {
  // An event may still be delivered after the destructor has cleared the pointer.
  if (!Watcher) return;
  // Moves of the pointer and the caret come as location changes too; only windows matter.
  if (Event == EVENT_OBJECT_LOCATIONCHANGE &&
      (Object != OBJID_WINDOW || Child != CHILDID_SELF || (Wnd != GetForegroundWindow() && Wnd != Watcher->FBar)))
    return;
  TFullScreenWatcher& Self = *Watcher;
  // Out-of-context events arrive on the thread that set the hook, so Check runs on the message
  // loop's thread.
  Self.FApplication.Guard([&] { Self.Check(); });
}
