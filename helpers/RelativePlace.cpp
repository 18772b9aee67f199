/*
 * Moves a bar from one work area to another, one axis at a time. ScaleSize first brings the bar's
 * size to the target DPI. PlaceOnAxis then picks its new low coordinate from a snapped edge or
 * from the scaled gap to the nearer edge. Finally KeepInside pulls the result into the target work
 * area.
 */
#include "helpers/RelativePlace.h"

namespace Ovix {

namespace {

UINT KnownDpi(UINT Dpi) noexcept { return Dpi ? Dpi : 96; }

LONG Scale(LONG Value, UINT FromDpi, UINT ToDpi) noexcept {
  // MulDiv rounds the result: 100 pixels from 96 to 144 DPI give 150.
  return MulDiv(Value, static_cast<int>(KnownDpi(ToDpi)), static_cast<int>(KnownDpi(FromDpi)));
}

// One axis of a work area and of the bar on it.
struct TAxis {
  LONG Low = 0;
  LONG High = 0;
};

// The bar's new low coordinate on one axis; Size is already at the target's DPI.
LONG PlaceOnAxis(TAxis Bar, TAxis From, TAxis To, LONG Size, UINT FromDpi, UINT ToDpi, int SnapDistance) noexcept {
  const LONG LowGap = Bar.Low - From.Low;
  const LONG HighGap = From.High - Bar.High;
  // A gap of zero or less, with the bar at or beyond the edge, snaps whatever SnapDistance is.
  const bool LowSnapped = LowGap <= 0 || LowGap < SnapDistance;
  const bool HighSnapped = HighGap <= 0 || HighGap < SnapDistance;
  const bool NearerLow = LowGap <= HighGap;
  // With From's work area spanning 0 to 1920, a bar from 10 to 210 and a snap distance of 16,
  // LowGap 10 snaps while HighGap 1710 does not, so the bar goes to To.Low.
  if (LowSnapped && (!HighSnapped || NearerLow)) return To.Low;
  if (HighSnapped) return To.High - Size;
  // LowGap 200 scaled from 96 to 144 DPI places the bar at To.Low + 300.
  if (NearerLow) return To.Low + Scale(LowGap, FromDpi, ToDpi);
  return To.High - Size - Scale(HighGap, FromDpi, ToDpi);
}

LONG KeepOnAxis(LONG Low, LONG Size, TAxis Area) noexcept {
  // The high edge is tested first, so for a bar larger than the area the low test wins and the bar
  // lands at Area.Low.
  if (Low + Size > Area.High) Low = Area.High - Size;
  return Low < Area.Low ? Area.Low : Low;
}

}  // namespace

RECT ScaleSize(const RECT& Bar, UINT FromDpi, UINT ToDpi) noexcept {
  return {Bar.left, Bar.top, Bar.left + Scale(Bar.right - Bar.left, FromDpi, ToDpi),
          Bar.top + Scale(Bar.bottom - Bar.top, FromDpi, ToDpi)};
}

RECT KeepInside(const RECT& Bar, const RECT& WorkArea) noexcept {
  const LONG W = Bar.right - Bar.left, H = Bar.bottom - Bar.top;
  const LONG X = KeepOnAxis(Bar.left, W, {WorkArea.left, WorkArea.right});
  const LONG Y = KeepOnAxis(Bar.top, H, {WorkArea.top, WorkArea.bottom});
  return {X, Y, X + W, Y + H};
}

RECT PlaceRelative(const RECT& Bar, const TMonitorArea& From, const TMonitorArea& To, int SnapDistance) noexcept {
  const RECT Sized = ScaleSize(Bar, From.Dpi, To.Dpi);
  const LONG W = Sized.right - Sized.left, H = Sized.bottom - Sized.top;
  const RECT& F = From.WorkArea;
  const RECT& T = To.WorkArea;
  const LONG X =
      PlaceOnAxis({Bar.left, Bar.right}, {F.left, F.right}, {T.left, T.right}, W, From.Dpi, To.Dpi, SnapDistance);
  const LONG Y =
      PlaceOnAxis({Bar.top, Bar.bottom}, {F.top, F.bottom}, {T.top, T.bottom}, H, From.Dpi, To.Dpi, SnapDistance);
  return KeepInside({X, Y, X + W, Y + H}, T);
}

}  // namespace Ovix
