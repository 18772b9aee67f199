// What the screen shows of another program's window, read back pixel by pixel: the moment a
// user sees its content, whatever the program did before or after showing the window.
#pragma once

#include <windows.h>

#include <vector>

namespace Bench {

// A point of a window's client area as fractions of its width and height.
struct TClientFraction {
  double X;
  double Y;
};

// Waits until the screen pixel at every point is Colour (Equal) or no longer Colour (!Equal);
// false when that has not happened within TimeoutMs.
bool WaitForScreenColours(HWND Wnd, const std::vector<TClientFraction>& Points, COLORREF Colour, bool Equal,
                          DWORD TimeoutMs = 10000);

}  // namespace Bench
