/*
 * Starts a program and polls the top-level windows until one belonging to its process is visible
 * with the wanted title, then hands the process handle, that window and the time taken to a
 * TWatchedProcess. Close, which the destructor also runs, first posts WM_CLOSE to that window and
 * ends the process only when it does not exit. ParkPointer stands apart from these.
 */
#include "bench/WatchedProcess.h"

#include "bench/Stopwatch.h"

#include <vector>

namespace Bench {

namespace {

// The search state for CheckWindow, passed through EnumWindows' LPARAM; Found stays null until a
// window matches.
struct TWindowSearch {
  DWORD ProcessId;
  const std::wstring* Title;
  HWND Found;
};

BOOL CALLBACK CheckWindow(HWND Wnd, LPARAM Param) noexcept {
  auto& Search = *reinterpret_cast<TWindowSearch*>(Param);
  DWORD Owner = 0;
  GetWindowThreadProcessId(Wnd, &Owner);
  if (Owner != Search.ProcessId || !IsWindowVisible(Wnd)) return TRUE;
  wchar_t Text[256] = {};
  GetWindowTextW(Wnd, Text, 256);
  // An exact, case-sensitive match; titles longer than 255 characters are cut, so they never
  // match.
  if (*Search.Title != Text) return TRUE;
  Search.Found = Wnd;
  // FALSE stops EnumWindows at the first match.
  return FALSE;
}

HWND FindVisibleWindow(DWORD ProcessId, const std::wstring& Title) {
  TWindowSearch Search{ProcessId, &Title, nullptr};
  EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&Search));
  return Search.Found;
}

}  // namespace

std::optional<TWatchedProcess> TWatchedProcess::StartVisible(const std::wstring& ExePath, const std::wstring& Title,
                                                             DWORD TimeoutMs) {
  std::wstring CommandLine = L"\"" + ExePath + L"\"";
  // CreateProcessW may write into its command line, so the command line is given a writable copy
  // that ends in a NUL.
  std::vector<wchar_t> Buffer(CommandLine.begin(), CommandLine.end());
  Buffer.push_back(L'\0');
  STARTUPINFOW Startup{};
  Startup.cb = sizeof(Startup);
  PROCESS_INFORMATION Info{};
  // Started before CreateProcessW, so StartupMs includes process creation.
  TStopwatch Clock;
  if (!CreateProcessW(ExePath.c_str(), Buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Info))
    return std::nullopt;
  Win::KernelHandle Thread(Info.hThread);
  Win::KernelHandle Process(Info.hProcess);
  for (;;) {
    if (HWND Wnd = FindVisibleWindow(Info.dwProcessId, Title))
      return TWatchedProcess(std::move(Process), Wnd, Clock.ElapsedMs());
    // The one-millisecond wait is both the pause between polls and the check for an exited
    // process; after a time-out or an exit, the process is ended and waited for below.
    if (Clock.ElapsedMs() > TimeoutMs || WaitForSingleObject(Process.Get(), 1) != WAIT_TIMEOUT) break;
  }
  TerminateProcess(Process.Get(), 1);
  WaitForSingleObject(Process.Get(), 5000);
  return std::nullopt;
}

TWatchedProcess::~TWatchedProcess() { Close(); }

void TWatchedProcess::Close() {
  // A moved-from owner, or one already closed, has no handle, so calling Close again does nothing.
  if (!FProcess) return;
  // A process that has already exited gets no message; its handle is only released.
  if (WaitForSingleObject(FProcess.Get(), 0) == WAIT_TIMEOUT) {
    PostMessageW(FWindow, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(FProcess.Get(), 10000) != WAIT_OBJECT_0) {
      TerminateProcess(FProcess.Get(), 1);
      WaitForSingleObject(FProcess.Get(), 5000);
    }
  }
  FProcess.Reset();
}

void ParkPointer() { SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1); }

}  // namespace Bench
