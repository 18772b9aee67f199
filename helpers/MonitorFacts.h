// One monitor as the placement decisions see it: the key that names it across restarts and
// re-plugging, its rectangle and work area in screen pixels, its DPI, and whether it is the
// primary monitor. The system's list of them is made in system/MonitorList.h.
#pragma once

#include <windows.h>

#include <string>

namespace Ovix {

struct TMonitorFacts {
  std::wstring Key;
  RECT Bounds{};
  RECT WorkArea{};
  UINT Dpi = 96;
  bool Primary = false;
};

}  // namespace Ovix
