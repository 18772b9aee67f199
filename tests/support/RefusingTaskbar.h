// A taskbar that refuses every notification icon, as one that is busy or not ready right after
// sign-in: a hidden top-level window of the taskbar's class in the test's own process, put above
// the shell's own, which answers the icon calls' WM_COPYDATA with FALSE. Shell_NotifyIconW hands
// its calls to the first window of that class, so the test's thread has to pump messages while
// another program makes them.
#pragma once

#include "common/WinHandle.h"

#include <windows.h>

namespace TestSupport {

class TRefusingTaskbar {
 public:
  TRefusingTaskbar();
  TRefusingTaskbar(const TRefusingTaskbar&) = delete;
  TRefusingTaskbar& operator=(const TRefusingTaskbar&) = delete;
  ~TRefusingTaskbar();

  // The window is there and is the one the shell's calls find.
  bool Asked() const noexcept;
  // The icon calls refused so far.
  int Refused() const noexcept { return FRefused; }

 private:
  static LRESULT CALLBACK WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

  ATOM FClass = 0;
  Win::WindowHandle FWindow;
  int FRefused = 0;
};

}  // namespace TestSupport
