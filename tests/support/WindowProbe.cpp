/*
 * Reads a window's styles, owner, rectangles, visibility, topmost band, focus and alpha into one
 * WindowFacts, each from its own system call at that moment.
 */
#include "tests/support/WindowProbe.h"

namespace TestSupport {

WindowFacts ReadWindowFacts(HWND Wnd) {
  WindowFacts Facts;
  Facts.Style = GetWindowLongPtrW(Wnd, GWL_STYLE);
  Facts.ExStyle = GetWindowLongPtrW(Wnd, GWL_EXSTYLE);
  Facts.Owner = GetWindow(Wnd, GW_OWNER);
  GetWindowRect(Wnd, &Facts.Rect);
  RECT Client{};
  GetClientRect(Wnd, &Client);
  Facts.ClientWidth = Client.right - Client.left;
  Facts.ClientHeight = Client.bottom - Client.top;
  Facts.Visible = IsWindowVisible(Wnd) != FALSE;
  Facts.TopMost = (Facts.ExStyle & WS_EX_TOPMOST) != 0;
  Facts.Foreground = GetForegroundWindow() == Wnd;
  BYTE Alpha = 0;
  DWORD Flags = 0;
  // Alpha stays empty unless the window is layered with LWA_ALPHA set, so a layered window that
  // uses only a colour key gives none.
  if ((Facts.ExStyle & WS_EX_LAYERED) && GetLayeredWindowAttributes(Wnd, nullptr, &Alpha, &Flags) &&
      (Flags & LWA_ALPHA))
    Facts.Alpha = Alpha;
  return Facts;
}

}  // namespace TestSupport
