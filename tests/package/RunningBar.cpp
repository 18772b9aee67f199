/*
 * Tracks copies of the bar in two ways: whether the single-instance mutex can still be opened, and
 * which top-level windows carry the bar's title. Ending every copy happens in three steps. Close
 * requests go to the visible windows, then up to five seconds pass while the mutex remains, and
 * finally any process that still owns a titled window is terminated.
 */
#include "tests/package/RunningBar.h"

#include "common/WinHandle.h"
#include "tests/support/TestProcess.h"

#include <vector>

namespace PackageTests {

namespace {
const wchar_t* const BarTitle = L"Morvane";

// With a null parent, FindWindowExW walks the top-level windows one after another from the
// previous match; with VisibleOnly set, hidden windows are skipped.
std::vector<HWND> BarWindows(bool VisibleOnly) {
  std::vector<HWND> Found;
  HWND Wnd = nullptr;
  while ((Wnd = FindWindowExW(nullptr, Wnd, nullptr, BarTitle)) != nullptr)
    if (!VisibleOnly || IsWindowVisible(Wnd)) Found.push_back(Wnd);
  return Found;
}
}  // namespace

bool IsBarRunning() {
  // The open succeeds only while some process still has the named mutex open.
  Win::KernelHandle Mutex(OpenMutexW(SYNCHRONIZE, FALSE, L"Morvane/Ovix Project"));
  return static_cast<bool>(Mutex);
}

HWND WaitForBarWindow(DWORD TimeoutMs) {
  const ULONGLONG Deadline = GetTickCount64() + TimeoutMs;
  // A do-while loop, so the windows are looked for at least once even with a zero time-out.
  do {
    const auto Windows = BarWindows(true);
    if (!Windows.empty()) return Windows.front();
    TestSupport::PumpMessages(20);
  } while (GetTickCount64() < Deadline);
  return nullptr;
}

bool EndEveryRunningBar() {
  for (HWND Wnd : BarWindows(true)) PostMessageW(Wnd, WM_CLOSE, 0, 0);
  const ULONGLONG Deadline = GetTickCount64() + 5000;
  while (IsBarRunning() && GetTickCount64() < Deadline) TestSupport::PumpMessages(50);
  // Hidden windows count here too, so a copy that still runs without a visible window is also
  // ended.
  for (HWND Wnd : BarWindows(false)) {
    DWORD Id = 0;
    GetWindowThreadProcessId(Wnd, &Id);
    Win::KernelHandle Process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, Id));
    if (!Process) continue;
    TerminateProcess(Process.Get(), 1);
    WaitForSingleObject(Process.Get(), 5000);
  }
  return !IsBarRunning();
}

}  // namespace PackageTests
