// The keys the bar sends to go a number of desktops one way: the whole shortcut for each step,
// Win, Ctrl and the arrow down and up again in reverse.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

namespace TestSupport {

// A virtual key and whether it went down.
using TKeyStrokes = std::vector<std::pair<DWORD, bool>>;

inline TKeyStrokes StepKeys(DWORD Arrow, int Steps) {
  TKeyStrokes Keys;
  for (int I = 0; I < Steps; ++I)
    Keys.insert(
        Keys.end(),
        {{VK_LWIN, true}, {VK_CONTROL, true}, {Arrow, true}, {Arrow, false}, {VK_CONTROL, false}, {VK_LWIN, false}});
  return Keys;
}

}  // namespace TestSupport
