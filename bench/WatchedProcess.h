// A program started for a measurement and watched from outside until its window is visible.
#pragma once

#include "common/WinHandle.h"

#include <optional>
#include <string>

namespace Bench {

class TWatchedProcess {
 public:
  // Starts ExePath and waits until the process has a visible top-level window titled Title;
  // nothing when it exits or does not show the window within the time-out.
  static std::optional<TWatchedProcess> StartVisible(const std::wstring& ExePath, const std::wstring& Title,
                                                     DWORD TimeoutMs = 20000);

  TWatchedProcess(TWatchedProcess&&) noexcept = default;
  TWatchedProcess& operator=(TWatchedProcess&&) noexcept = default;
  ~TWatchedProcess();  // closes the program

  double StartupMs() const noexcept { return FStartupMs; }  // from CreateProcess to the visible window
  HANDLE Handle() const noexcept { return FProcess.Get(); }
  HWND Window() const noexcept { return FWindow; }

  // Asks the window to close and waits for the process to end; ends it when it does not.
  void Close();

 private:
  TWatchedProcess(Win::KernelHandle Process, HWND Window, double StartupMs) noexcept
      : FProcess(std::move(Process)), FWindow(Window), FStartupMs(StartupMs) {}

  Win::KernelHandle FProcess;
  HWND FWindow = nullptr;
  double FStartupMs = 0.0;
};

// Moves the pointer to the bottom right corner, away from every window the benchmarks open.
void ParkPointer();

}  // namespace Bench
