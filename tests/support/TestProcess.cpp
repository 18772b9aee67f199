/*
 * Starts a program with CreateProcessW, keeps its process handle and waits on it by polling while
 * pumping this thread's messages, so windows of the calling thread keep answering meanwhile.
 * Windows are found by enumerating all top-level windows, keeping those whose process id matches
 * and then comparing titles.
 */
#include "tests/support/TestProcess.h"

#include <vector>

namespace TestSupport {

std::optional<TestProcess> TestProcess::Start(const std::wstring& ExePath, const std::wstring& Arguments,
                                              std::optional<POINT> FirstWindowAt) {
  // The executable is quoted so a path with spaces stays one argument: C:\a b\x.exe with 7 gives
  // "C:\a b\x.exe" 7.
  std::wstring CommandLine = L"\"" + ExePath + L"\"";
  if (!Arguments.empty()) CommandLine += L" " + Arguments;
  // CreateProcessW may write into the command line, so it gets a writable, null-terminated copy.
  std::vector<wchar_t> Buffer(CommandLine.begin(), CommandLine.end());
  Buffer.push_back(L'\0');
  STARTUPINFOW Startup{};
  Startup.cb = sizeof(Startup);
  if (FirstWindowAt) {
    Startup.dwFlags |= STARTF_USEPOSITION;
    Startup.dwX = static_cast<DWORD>(FirstWindowAt->x);
    Startup.dwY = static_cast<DWORD>(FirstWindowAt->y);
  }
  PROCESS_INFORMATION Info{};
  if (!CreateProcessW(ExePath.c_str(), Buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Info))
    return std::nullopt;
  Win::KernelHandle Thread(Info.hThread);
  return TestProcess(Win::KernelHandle(Info.hProcess), Info.dwProcessId);
}

TestProcess::~TestProcess() {
  if (FProcess) Terminate();
}

void TestProcess::Terminate() {
  if (IsRunning()) {
    TerminateProcess(FProcess.Get(), 1);
    // TerminateProcess returns before the process has ended; waiting up to 5 s lets it be gone
    // before the caller goes on.
    WaitForSingleObject(FProcess.Get(), 5000);
  }
}

// A zero wait times out only while the process runs; a signalled handle means it has ended.
bool TestProcess::IsRunning() const { return FProcess && WaitForSingleObject(FProcess.Get(), 0) == WAIT_TIMEOUT; }

HWND TestProcess::WaitForWindow(const std::wstring& Title, DWORD TimeoutMs) const {
  const ULONGLONG Deadline = GetTickCount64() + TimeoutMs;
  // The do-while looks once even with a zero time-out.
  do {
    if (HWND Wnd = FindProcessWindow(FId, Title, true)) return Wnd;
    // A process that has ended stops the wait at once with null instead of running to the
    // deadline.
    if (!IsRunning()) return nullptr;
    // Pumping between looks keeps this thread's windows answering, which the started program may
    // wait on.
    PumpMessages(20);
  } while (GetTickCount64() < Deadline);
  return nullptr;
}

std::optional<DWORD> TestProcess::WaitForExit(DWORD TimeoutMs) const {
  const ULONGLONG Deadline = GetTickCount64() + TimeoutMs;
  while (IsRunning()) {
    if (GetTickCount64() >= Deadline) return std::nullopt;
    PumpMessages(20);
  }
  DWORD Code = 0;
  GetExitCodeProcess(FProcess.Get(), &Code);
  return Code;
}

namespace {
struct TWindowList {
  DWORD ProcessId;
  std::vector<HWND> Windows;
};

BOOL CALLBACK AddWindowOfProcess(HWND Wnd, LPARAM Param) noexcept {
  auto& List = *reinterpret_cast<TWindowList*>(Param);
  DWORD Owner = 0;
  GetWindowThreadProcessId(Wnd, &Owner);
  try {
    // push_back can throw, and an exception must not cross the system's callback, so it is caught
    // here.
    if (Owner == List.ProcessId) List.Windows.push_back(Wnd);
  } catch (...) {
    return FALSE;  // out of memory: the windows found so far
  }
  return TRUE;
}
}  // namespace

std::vector<HWND> TopLevelWindowsOf(DWORD ProcessId) {
  TWindowList List{ProcessId, {}};
  // EnumWindows goes down the z-order from the top, so the list runs front to back.
  EnumWindows(AddWindowOfProcess, reinterpret_cast<LPARAM>(&List));
  return List.Windows;
}

HWND FindProcessWindow(DWORD ProcessId, const std::wstring& Title, bool VisibleOnly) {
  for (HWND Wnd : TopLevelWindowsOf(ProcessId)) {
    if (VisibleOnly && !IsWindowVisible(Wnd)) continue;
    // Titles longer than 511 characters are cut off and cannot match.
    wchar_t Text[512] = {};
    GetWindowTextW(Wnd, Text, 512);
    if (Title == Text) return Wnd;
  }
  return nullptr;
}

std::wstring ToWindowsPath(const std::string& BuildPath) {
  std::wstring Path(BuildPath.begin(), BuildPath.end());
  for (auto& C : Path)
    if (C == L'/') C = L'\\';
  if (!Path.empty() && Path[0] == L'\\') Path = L"Z:" + Path;
  return Path;
}

void PumpMessages(DWORD Ms) {
  const ULONGLONG Deadline = GetTickCount64() + Ms;
  for (;;) {
    MSG Msg;
    // Every queued message is handled before the clock is checked, so even a zero Ms pumps once.
    while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&Msg);
      DispatchMessageW(&Msg);
    }
    const ULONGLONG Now = GetTickCount64();
    if (Now >= Deadline) return;
    // Blocks until input arrives or the deadline passes, instead of spinning.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(Deadline - Now), QS_ALLINPUT);
  }
}

}  // namespace TestSupport
