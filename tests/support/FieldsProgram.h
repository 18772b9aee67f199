// The fields program (FieldsWindow.cpp) started in front of the desktop and commanded from the
// calling thread.
#pragma once

#include "tests/support/FieldsWindow.h"
#include "tests/support/TestProcess.h"

#include <optional>
#include <string>

namespace TestSupport {

class TFieldsProgram {
 public:
  // Nothing when it did not show its window or that window did not take the foreground.
  static std::optional<TFieldsProgram> Start(const std::wstring& ExePath, const std::wstring& Title);

  HWND Window() const noexcept { return FWindow; }
  DWORD Id() const noexcept { return FProcess.Id(); }
  // Has the program obey and runs the calling thread's messages until the window events the
  // command caused have reached the hooks of this thread; false after a time-out.
  bool Command(TFieldsCommand Command, WPARAM WParam = 0);

 private:
  TFieldsProgram(TestProcess Process, HWND Window, Win::WinEventHook Done) noexcept;
  TestProcess FProcess;
  HWND FWindow;
  Win::WinEventHook FDone;
};

}  // namespace TestSupport
