// Measuring a window, finding whether a monitor shows it, and moving it to a standard place.
#include "helpers/Ovix.h"
#include "helpers/Placement.h"

#include <shellapi.h>

namespace Ovix {

namespace {

// Where the system parks a minimised window.
constexpr LONG MinimisedPosition = -32000;

}  // namespace

bool GetUsableWindowRect(HWND Wnd, RECT& R) noexcept {
  if (!GetWindowRect(Wnd, &R)) return false;
  // Where minimised windows are arranged rather than parked (Wine without a window manager
  // lines them up along the bottom edge), only the window's state tells.
  return !(R.left == MinimisedPosition && R.top == MinimisedPosition) && !IsIconic(Wnd);
}

bool GetWindowBounds(HWND Wnd, int& X, int& Y, int& W, int& H) noexcept {
  RECT R{};
  if (!GetUsableWindowRect(Wnd, R)) return false;
  X = R.left;
  Y = R.top;
  W = R.right - R.left;
  H = R.bottom - R.top;
  return true;
}

int GetTaskbarEdge(RECT& R) noexcept {
  APPBARDATA Data{};
  Data.cbSize = sizeof(Data);
  // On failure the record holds nothing worth reading.
  if (!SHAppBarMessage(ABM_GETTASKBARPOS, &Data)) return -1;
  R = Data.rc;
  return MapAppBarEdge(Data.uEdge);
}

bool IsWindowOffScreen(int X, int Y, int W, int H) noexcept {
  for (const POINT& Point : GetOffScreenTestPoints({X, Y, W, H}))
    if (MonitorFromPoint(Point, MONITOR_DEFAULTTONULL)) return false;
  return true;
}

void MoveWindowTo(HWND Wnd, TPlacement Placement) noexcept {
  RECT WorkArea{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &WorkArea, 0)) return;
  RECT Taskbar{};
  const int Edge = GetTaskbarEdge(Taskbar);
  TBounds Bounds;
  if (!GetWindowBounds(Wnd, Bounds.X, Bounds.Y, Bounds.W, Bounds.H)) return;
  const TBounds Placed = PlaceBounds(Bounds, WidenWorkArea(WorkArea, Taskbar, Edge), Placement);
  MoveWindow(Wnd, Placed.X, Placed.Y, Placed.W, Placed.H, TRUE);
}

void EnsureWindowOnScreen(HWND Wnd) noexcept {
  if (IsZoomed(Wnd)) return;
  int X = 0, Y = 0, W = 0, H = 0;
  if (!GetWindowBounds(Wnd, X, Y, W, H) || IsWindowOffScreen(X, Y, W, H)) MoveWindowTo(Wnd, plCenter);
}

}  // namespace Ovix
