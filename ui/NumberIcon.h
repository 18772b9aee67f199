// A number as a small icon: its digits as large as the square holds them, centred, in one
// colour on a transparent ground, as a notification icon shows a count.
#pragma once

#include "common/WinHandle.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace Ui {

// The square's pixels for a number from 1 to 99, row by row from the top, as
// premultiplied 0xAARRGGBB; empty when the number cannot be drawn.
std::vector<std::uint32_t> NumberIconPixels(int Number, int Size, COLORREF Ink);
// An icon of those pixels; null when it cannot be made.
Win::IconHandle CreateNumberIcon(int Number, int Size, COLORREF Ink);

}  // namespace Ui
