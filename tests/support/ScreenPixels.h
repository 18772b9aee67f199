// What the screen shows in a rectangle, read back in one go, to compare what a window draws.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace TestSupport {

// The pixels of a rectangle of the screen, row by row from the top, as 0x00RRGGBB; empty when
// the screen cannot be read.
std::vector<std::uint32_t> ScreenPixels(const RECT& Area);
// The colour of one pixel of the screen; CLR_INVALID when the screen cannot be read.
COLORREF ScreenColor(POINT At);

}  // namespace TestSupport
