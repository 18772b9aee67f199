// A bar's way away from its monitor and back, as pure decisions. A bar has a home: the monitor
// it belongs to (by its key) and the place where the user left it there. While that monitor is
// present the bar stands at home, moved inside the work area where the monitor's resolution,
// DPI or work area changed since; while it is missing the bar stands on the remaining monitor
// nearest to the home, at the same relative place (helpers/RelativePlace.h), and is away; once
// the home monitor returns the bar is at home again. Only the user makes a new home
// (SettleBar): a bar moved while away thus stays where it was put. Save the home, never the
// place a missing monitor pushed the bar to. No result is ever a minimised or parked place.
#pragma once

#include "helpers/MonitorFacts.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace Ovix {

struct TBarHome {
  // Empty where the home is known by its place alone (a place saved before monitors had keys):
  // the home monitor is then the one that shows most of Place.
  std::wstring MonitorKey;
  RECT Place{};
  // The home monitor's work area and DPI when the user left the bar there; an empty work area
  // where they are not known, and then a missing home gives a place only kept inside.
  RECT WorkArea{};
  UINT Dpi = 96;
};

struct TBarWhereabouts {
  RECT Place{};
  // The monitor the bar stands on.
  std::wstring MonitorKey;
  // The home monitor is missing and the bar stands in for it on another.
  bool Away = false;
};

// Where the system parks minimised windows (-32000, -32000), or beyond.
bool IsParkedPlace(const RECT& Place) noexcept;

// The monitor that shows most of Rect, or, where none shows any of it, the one nearest to it;
// the first of equals in the list. Null for an empty list.
const TMonitorFacts* NearestMonitor(const RECT& Rect, const std::vector<TMonitorFacts>& Monitors) noexcept;

// The monitor of that key; null where it is missing or the key is empty.
const TMonitorFacts* FindMonitor(const std::wstring& Key, const std::vector<TMonitorFacts>& Monitors) noexcept;

// Where a bar with this home stands on Monitors (the list as it is now). Nothing for an empty
// list (the system between two layouts): the bar then stays as it is. A parked home, which is no
// place, gives the centre of the primary monitor's work area.
std::optional<TBarWhereabouts> PlaceAtHome(const TBarHome& Home, const std::vector<TMonitorFacts>& Monitors,
                                           int SnapDistance);

// The user left the bar at Place: its new home, on the monitor that shows most of it (or the
// nearest). Nothing for a parked place or an empty list: the old home stands.
std::optional<TBarHome> SettleBar(const RECT& Place, const std::vector<TMonitorFacts>& Monitors);

}  // namespace Ovix
