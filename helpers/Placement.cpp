/*
 * Turns the shell's reports and a work area into window bounds without touching any window.
 * MapAppBarEdge turns the shell's ABE_* edge into a TTaskbarEdge, and WidenWorkArea gives the
 * taskbar's strip at that edge back to the work area. PlaceBounds then moves or resizes bounds
 * inside the widened area. MoveWindowTo in WindowPlacement.cpp chains these three in that order;
 * GetOffScreenTestPoints feeds the off-screen test there.
 */
#include "helpers/Placement.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Ovix {

namespace {

// Brings a 64-bit sum into LONG's 32-bit range: X = INT_MAX with W = 10 gives LONG_MAX rather than
// a wrapped negative edge.
LONG ClampToLong(std::int64_t Value) noexcept {
  return static_cast<LONG>(std::clamp<std::int64_t>(Value, LONG_MIN, LONG_MAX));
}

}  // namespace

// Any value outside the four ABE_* edges, including a failed query's, gives -1.
int MapAppBarEdge(UINT Edge) noexcept {
  switch (Edge) {
    case ABE_LEFT:
      return teLeft;
    case ABE_TOP:
      return teTop;
    case ABE_RIGHT:
      return teRight;
    case ABE_BOTTOM:
      return teBottom;
    default:
      return -1;
  }
}

// An edge of -1 returns the work area unchanged.
RECT WidenWorkArea(const RECT& WorkArea, const RECT& Taskbar, int Edge) noexcept {
  RECT Area = WorkArea;
  switch (Edge) {
    case teTop:
      // Top and left subtract the taskbar's far edge: with a taskbar from 0 to 40 and a work-area
      // top of 40, the top becomes 0.
      Area.top -= Taskbar.bottom;
      break;
    case teBottom:
      // Bottom and right add the taskbar's thickness: a taskbar from 1040 to 1080 moves a bottom
      // of 1040 to 1080.
      Area.bottom += Taskbar.bottom - Taskbar.top;
      break;
    case teLeft:
      Area.left -= Taskbar.right;
      break;
    case teRight:
      Area.right += Taskbar.right - Taskbar.left;
      break;
    default:
      break;
  }
  return Area;
}

TBounds PlaceBounds(const TBounds& Current, const RECT& Area, TPlacement Placement) noexcept {
  TBounds B = Current;
  // The centre and half placements take Area.right and Area.bottom as the screen's size,
  // which they are for the primary monitor, whose area starts at (0, 0).
  switch (Placement) {
    // Stretches the window from Area.top down to Area.bottom, keeping X and W.
    case plFullHeight:
      B.Y = Area.top;
      B.H = Area.bottom - B.Y;
      break;
    case plFullWidth:
      B.X = Area.left;
      B.W = Area.right - B.X;
      break;
    case plTop:
      B.Y = Area.top;
      break;
    case plBottom:
      B.Y = Area.bottom - B.H;
      break;
    case plLeft:
      B.X = Area.left;
      break;
    case plRight:
      B.X = Area.right - B.W;
      break;
    case plTopLeft:
      B.X = Area.left;
      B.Y = Area.top;
      break;
    case plTopRight:
      B.X = Area.right - B.W;
      B.Y = Area.top;
      break;
    case plBottomLeft:
      B.X = Area.left;
      B.Y = Area.bottom - B.H;
      break;
    case plBottomRight:
      B.X = Area.right - B.W;
      B.Y = Area.bottom - B.H;
      break;
    case plCenter:
      // On a 1920×1080 area, a 400×300 window goes to (760, 390).
      B.X = (Area.right - B.W) / 2;
      B.Y = (Area.bottom - B.H) / 2;
      break;
    case plTopHalf:
      // The half placements replace all four values: on 1920×1080, top half is 0,0,1920,540,
      // bottom half 0,540,1920,540, right half 960,0,960,1080.
      B = {Area.left, Area.top, Area.right, Area.bottom / 2};
      break;
    case plBottomHalf:
      B = {Area.left, Area.bottom / 2, Area.right, Area.bottom / 2};
      break;
    case plLeftHalf:
      B = {Area.left, Area.top, Area.right / 2, Area.bottom - Area.top};
      break;
    case plRightHalf:
      B = {Area.right / 2, Area.top, Area.right / 2, Area.bottom - Area.top};
      break;
    default:
      break;
  }
  return B;
}

std::array<POINT, 5> GetOffScreenTestPoints(const TBounds& Bounds) noexcept {
  // The sums are taken in 64 bits before clamping, so a large X plus W cannot overflow int.
  const std::int64_t Left = Bounds.X, Top = Bounds.Y;
  const std::int64_t Right = Left + Bounds.W, Bottom = Top + Bounds.H;
  // Integer division truncates toward zero, as the centre is defined.
  const std::int64_t CentreX = Left + Bounds.W / 2, CentreY = Top + Bounds.H / 2;
  return {{
      {ClampToLong(Left), ClampToLong(Top)},
      {ClampToLong(Right), ClampToLong(Bottom)},
      {ClampToLong(Right), ClampToLong(Top)},
      {ClampToLong(Left), ClampToLong(Bottom)},
      {ClampToLong(CentreX), ClampToLong(CentreY)},
  }};
}

}  // namespace Ovix
