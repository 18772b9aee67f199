// Window style, topmost band and the window under the pointer.
#include "helpers/Ovix.h"

namespace Ovix {

void SetToolWindowStyle(HWND Wnd) noexcept {
  // No frame refresh follows: the frame picks the style up at its next change.
  const LONG_PTR Style = GetWindowLongPtrW(Wnd, GWL_EXSTYLE);
  SetWindowLongPtrW(Wnd, GWL_EXSTYLE, Style | WS_EX_TOOLWINDOW);
}

bool SetWindowTopMost(HWND Wnd, bool TopMost) noexcept {
  return SetWindowPos(Wnd, TopMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                      SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW) != FALSE;
}

HWND WindowUnderCursor() noexcept {
  POINT Cursor{};
  if (!GetCursorPos(&Cursor)) return nullptr;
  return WindowFromPoint(Cursor);
}

}  // namespace Ovix
