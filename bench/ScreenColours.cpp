/*
 * Polls display pixels at fractional points of a window's client area until all equal, or all
 * differ from, a colour; it gives up on timeout or once the window is gone.
 */
#include "bench/ScreenColours.h"

#include "bench/Stopwatch.h"
#include "common/WinHandle.h"

namespace Bench {

namespace {

bool AllMatch(HWND Wnd, const std::vector<TClientFraction>& Points, COLORREF Colour, bool Equal) {
  RECT Client{};
  if (!GetClientRect(Wnd, &Client) || Client.right <= 0 || Client.bottom <= 0) return false;
  // A DC of the display, deleted as any created DC is.
  const Win::MemoryDC Screen(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
  if (!Screen) return false;
  for (const auto& Point : Points) {
    // A 200-wide client and X 0.5 give x 100, then mapped to screen coordinates.
    POINT At{static_cast<LONG>(Point.X * Client.right), static_cast<LONG>(Point.Y * Client.bottom)};
    ClientToScreen(Wnd, &At);
    if ((GetPixel(Screen.Get(), At.x, At.y) == Colour) != Equal) return false;
  }
  return true;
}

}  // namespace

bool WaitForScreenColours(HWND Wnd, const std::vector<TClientFraction>& Points, COLORREF Colour, bool Equal,
                          DWORD TimeoutMs) {
  const TStopwatch Clock;
  while (!AllMatch(Wnd, Points, Colour, Equal)) {
    if (!IsWindow(Wnd) || Clock.ElapsedMs() > TimeoutMs) return false;
    // Yields the time slice without a fixed delay, keeping the wait fine-grained.
    Sleep(0);
  }
  return true;
}

}  // namespace Bench
