// The keys the bar sends to go a number of desktops one way: Win and Ctrl held over the presses
// of the arrow, every key down followed by its key up.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

namespace TestSupport {

// A virtual key and whether it went down.
using TKeyStrokes = std::vector<std::pair<DWORD, bool>>;

inline TKeyStrokes StepKeys(DWORD Arrow, int Steps) {
  TKeyStrokes Keys = {{VK_LWIN, true}, {VK_CONTROL, true}};
  for (int I = 0; I < Steps; ++I) {
    Keys.emplace_back(Arrow, true);
    Keys.emplace_back(Arrow, false);
  }
  Keys.emplace_back(VK_CONTROL, false);
  Keys.emplace_back(VK_LWIN, false);
  return Keys;
}

}  // namespace TestSupport
