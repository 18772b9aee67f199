// Starts a program as a separate process and watches it from outside.
#pragma once

#include "common/WinHandle.h"

#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

class TestProcess {
 public:
  // Null when the program could not be started. FirstWindowAt is where the system is to place
  // the program's first window that asks for the default position, as a starter may ask.
  static std::optional<TestProcess> Start(const std::wstring& ExePath, const std::wstring& Arguments = L"",
                                          std::optional<POINT> FirstWindowAt = std::nullopt);

  TestProcess(TestProcess&&) noexcept = default;
  TestProcess& operator=(TestProcess&&) noexcept = default;
  ~TestProcess();  // a process still running is ended

  DWORD Id() const noexcept { return FId; }
  HANDLE Handle() const noexcept { return FProcess.Get(); }

  // The process's visible top-level window with this title, or null after the time-out.
  HWND WaitForWindow(const std::wstring& Title, DWORD TimeoutMs = 10000) const;
  // The exit code, or nothing when the process still runs after the time-out.
  std::optional<DWORD> WaitForExit(DWORD TimeoutMs = 10000) const;
  bool IsRunning() const;
  void Terminate();

 private:
  TestProcess(Win::KernelHandle Process, DWORD Id) noexcept : FProcess(std::move(Process)), FId(Id) {}
  Win::KernelHandle FProcess;
  DWORD FId = 0;
};

// The top-level windows of a process, visible or not, front to back.
std::vector<HWND> TopLevelWindowsOf(DWORD ProcessId);
// Top-level windows of a process, visible or not, that carry this title.
HWND FindProcessWindow(DWORD ProcessId, const std::wstring& Title, bool VisibleOnly);

// A path given by the build (a host path under Wine) as the Windows program sees it.
std::wstring ToWindowsPath(const std::string& BuildPath);

// Runs the message queue of the calling thread for a while.
void PumpMessages(DWORD Ms);

}  // namespace TestSupport
