/*
 * Works out where the bar goes on the monitors there are now, from a saved home holding its place,
 * its monitor's key, that monitor's work area and DPI. PlaceAtHome finds the home's monitor by
 * key, or by the place's overlap when no key was saved, and carries the place over when that
 * monitor's work area or DPI changed. A lost monitor falls back to the nearest one, and a
 * minimised place to the primary's centre. SettleBar makes the home that PlaceAtHome later reads.
 */
#include "helpers/BarHome.h"

#include "helpers/RelativePlace.h"

#include <algorithm>
#include <cstdint>

namespace Ovix {

namespace {

// Where the system parks a minimised window.
constexpr LONG ParkedPosition = -32000;

// Zero when the rectangles only touch or lie apart; the product is taken in 64 bits.
std::int64_t OverlapArea(const RECT& A, const RECT& B) noexcept {
  const std::int64_t W = std::min(A.right, B.right) - std::max(A.left, B.left);
  const std::int64_t H = std::min(A.bottom, B.bottom) - std::max(A.top, B.top);
  return W > 0 && H > 0 ? W * H : 0;
}

// The gap on each axis is zero where the spans overlap: A {0,0,100,100} and B {150,0,250,100} give
// DX 50, DY 0, so 2500.
std::int64_t SquaredDistance(const RECT& A, const RECT& B) noexcept {
  const std::int64_t DX = std::max<std::int64_t>({0, std::int64_t{B.left} - A.right, std::int64_t{A.left} - B.right});
  const std::int64_t DY = std::max<std::int64_t>({0, std::int64_t{B.top} - A.bottom, std::int64_t{A.top} - B.bottom});
  return DX * DX + DY * DY;
}

bool IsEmptyArea(const RECT& Area) noexcept { return Area.right <= Area.left || Area.bottom <= Area.top; }

// Precondition: Monitors is not empty; with no monitor marked primary, the first is used.
const TMonitorFacts& PrimaryMonitor(const std::vector<TMonitorFacts>& Monitors) noexcept {
  const auto Found = std::find_if(Monitors.begin(), Monitors.end(), [](const TMonitorFacts& M) { return M.Primary; });
  return Found != Monitors.end() ? *Found : Monitors.front();
}

// The monitor showing most of Rect; null where none shows any of it.
const TMonitorFacts* MonitorShowing(const RECT& Rect, const std::vector<TMonitorFacts>& Monitors) noexcept {
  // The strict comparison keeps the first of equal overlaps and never picks a monitor with none.
  const TMonitorFacts* Best = nullptr;
  std::int64_t BestArea = 0;
  for (const TMonitorFacts& M : Monitors) {
    const std::int64_t Area = OverlapArea(Rect, M.Bounds);
    if (Area > BestArea) {
      Best = &M;
      BestArea = Area;
    }
  }
  return Best;
}

// A 200×40 bar in {0,0,1920,1040} lands at X 860, Y 500; KeepInside then handles a bar larger than
// the area.
RECT CentreIn(const RECT& Bar, const RECT& Area) noexcept {
  const LONG W = Bar.right - Bar.left, H = Bar.bottom - Bar.top;
  const LONG X = Area.left + (Area.right - Area.left - W) / 2;
  const LONG Y = Area.top + (Area.bottom - Area.top - H) / 2;
  return KeepInside({X, Y, X + W, Y + H}, Area);
}

// The home's place on M, from where it was left on the home's own monitor.
RECT CarryOver(const TBarHome& Home, const TMonitorFacts& M, int SnapDistance) noexcept {
  // No work area was saved, so there is nothing to carry over from; the place is only kept inside.
  if (IsEmptyArea(Home.WorkArea)) return KeepInside(Home.Place, M.WorkArea);
  if (EqualRect(&Home.WorkArea, &M.WorkArea) && Home.Dpi == M.Dpi) return KeepInside(Home.Place, M.WorkArea);
  return PlaceRelative(Home.Place, {Home.WorkArea, Home.Dpi}, {M.WorkArea, M.Dpi}, SnapDistance);
}

}  // namespace

bool IsParkedPlace(const RECT& Place) noexcept { return Place.left <= ParkedPosition && Place.top <= ParkedPosition; }

// Monitors showing the place come first; otherwise the smallest squared gap wins, the first on
// ties. Null only for an empty list.
const TMonitorFacts* NearestMonitor(const RECT& Rect, const std::vector<TMonitorFacts>& Monitors) noexcept {
  if (const TMonitorFacts* Showing = MonitorShowing(Rect, Monitors)) return Showing;
  const TMonitorFacts* Best = nullptr;
  std::int64_t BestDistance = 0;
  for (const TMonitorFacts& M : Monitors) {
    const std::int64_t Distance = SquaredDistance(Rect, M.Bounds);
    if (!Best || Distance < BestDistance) {
      Best = &M;
      BestDistance = Distance;
    }
  }
  return Best;
}

const TMonitorFacts* FindMonitor(const std::wstring& Key, const std::vector<TMonitorFacts>& Monitors) noexcept {
  // An empty key matches nothing, even a monitor whose own key is empty.
  if (Key.empty()) return nullptr;
  const auto Found =
      std::find_if(Monitors.begin(), Monitors.end(), [&](const TMonitorFacts& M) { return M.Key == Key; });
  return Found != Monitors.end() ? &*Found : nullptr;
}

std::optional<TBarWhereabouts> PlaceAtHome(const TBarHome& Home, const std::vector<TMonitorFacts>& Monitors,
                                           int SnapDistance) {
  if (Monitors.empty()) return std::nullopt;
  // The minimised place still carries the bar's size, scaled from the home's DPI to the primary's.
  if (IsParkedPlace(Home.Place)) {
    const TMonitorFacts& Primary = PrimaryMonitor(Monitors);
    return TBarWhereabouts{CentreIn(ScaleSize(Home.Place, Home.Dpi, Primary.Dpi), Primary.WorkArea), Primary.Key,
                           false};
  }
  const TMonitorFacts* HomeMonitor =
      Home.MonitorKey.empty() ? MonitorShowing(Home.Place, Monitors) : FindMonitor(Home.MonitorKey, Monitors);
  if (HomeMonitor) return TBarWhereabouts{CarryOver(Home, *HomeMonitor, SnapDistance), HomeMonitor->Key, false};
  // Not null, since Monitors is not empty; the last field is true only here, where the home's
  // monitor was not found.
  const TMonitorFacts& Nearest = *NearestMonitor(Home.Place, Monitors);
  return TBarWhereabouts{CarryOver(Home, Nearest, SnapDistance), Nearest.Key, true};
}

std::optional<TBarHome> SettleBar(const RECT& Place, const std::vector<TMonitorFacts>& Monitors) {
  // A minimised place makes no home, so the last one stays.
  if (IsParkedPlace(Place)) return std::nullopt;
  const TMonitorFacts* M = NearestMonitor(Place, Monitors);
  if (!M) return std::nullopt;
  return TBarHome{M->Key, Place, M->WorkArea, M->Dpi};
}

}  // namespace Ovix
