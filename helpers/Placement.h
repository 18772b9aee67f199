// The arithmetic behind the placement routines, free of any window so tests can feed it
// rectangles directly.
#pragma once

#include "helpers/Ovix.h"

#include <shellapi.h>

#include <array>

namespace Ovix {

// A window's left, top, width and height.
struct TBounds {
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  bool operator==(const TBounds&) const = default;
};

// TTaskbarEdge for an ABE_* edge reported by the shell, or -1.
int MapAppBarEdge(UINT Edge) noexcept;
// Gives back to the work area the strip the taskbar takes at Edge (a TTaskbarEdge or -1).
RECT WidenWorkArea(const RECT& WorkArea, const RECT& Taskbar, int Edge) noexcept;
// Where a window with bounds Current goes for Placement inside Area; numbers outside the
// fifteen placements give Current back.
TBounds PlaceBounds(const TBounds& Current, const RECT& Area, TPlacement Placement) noexcept;
// The points tested for being on a monitor, in the order they are tried: top-left,
// bottom-right, top-right, bottom-left, centre. Sums beyond the 32-bit range are clamped.
std::array<POINT, 5> GetOffScreenTestPoints(const TBounds& Bounds) noexcept;

}  // namespace Ovix
