// Where a bar goes on another monitor so that it sits there as it sits on its own: an edge it is
// snapped to stays snapped, otherwise it keeps its distance from the nearer edge of the work
// area on each axis, distances and size scale with the DPI, and it ends inside the other work
// area. Arithmetic on rectangles alone; nothing here touches a window or the system.
#pragma once

#include <windows.h>

namespace Ovix {

// A monitor's work area (screen pixels) and DPI, as far as placing needs it.
struct TMonitorArea {
  RECT WorkArea{};
  UINT Dpi = 96;
};

// Bar (screen pixels, on From) placed on To. An edge of the bar nearer than SnapDistance
// (From's pixels; the form's snap buffer) to the same edge of From's work area, at it or beyond
// it, counts as snapped; where both edges of an axis count, the nearer one wins, the left or
// top one on a tie. A DPI of 0 counts as 96.
RECT PlaceRelative(const RECT& Bar, const TMonitorArea& From, const TMonitorArea& To, int SnapDistance) noexcept;

// Bar moved the least so that it lies inside WorkArea, its size kept; a bar wider or taller
// than the work area goes to its left or top edge, so its caption and first buttons show.
RECT KeepInside(const RECT& Bar, const RECT& WorkArea) noexcept;

// Bar with its size scaled from one DPI to another, its top-left corner kept.
RECT ScaleSize(const RECT& Bar, UINT FromDpi, UINT ToDpi) noexcept;

}  // namespace Ovix
