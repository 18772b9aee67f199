// A plain top-level window of the test's own, created hidden unless its style says otherwise.
#pragma once

#include "common/WinHandle.h"

namespace HelperTests {

class TTestWindow {
 public:
  // A popup without a sizing frame, so the system does not trim bounds larger than the screen.
  TTestWindow(const RECT& Bounds, DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU, DWORD ExStyle = 0);
  HWND Get() const noexcept { return FWnd.Get(); }
  RECT Rect() const;

 private:
  Win::WindowHandle FWnd;
};

}  // namespace HelperTests
