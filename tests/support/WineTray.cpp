/*
 * Finds Wine's standalone tray window by its class, repaints it, and reads its pixels from the
 * screen. FindInWineTray repaints before reading, so an old icon left under a new one is gone,
 * then tries the picture at every position inside the tray's rectangle.
 */
#include "tests/support/WineTray.h"

#include "tests/support/ScreenPixels.h"

#include <cstdlib>

namespace TestSupport {

namespace {

constexpr wchar_t TrayClass[] = L"__winex11_standalone_tray";
// Wine's blending rounds its own way; the opaque pixels and the ground are exact.
constexpr int Tolerance = 2;

// Compares only the three low bytes of each pixel, each within Tolerance; the top byte of both
// values is ignored.
bool Near(std::uint32_t Screen, std::uint32_t Expected) {
  for (int Shift = 0; Shift < 24; Shift += 8)
    if (std::abs(static_cast<int>((Screen >> Shift) & 0xFF) - static_cast<int>((Expected >> Shift) & 0xFF)) > Tolerance)
      return false;
  return true;
}

bool ShowsAt(const std::vector<std::uint32_t>& Screen, int Width, int Left, int Top,
             const std::vector<std::uint32_t>& Picture, int Size) {
  // The first clear pixel met fixes Ground, and every later clear pixel must equal it exactly;
  // partly transparent pixels are not checked at all.
  std::optional<std::uint32_t> Ground;
  for (int Row = 0; Row < Size; ++Row)
    for (int Column = 0; Column < Size; ++Column) {
      const std::uint32_t Pixel = Picture[static_cast<std::size_t>(Row * Size + Column)];
      const std::uint32_t Seen = Screen[static_cast<std::size_t>((Top + Row) * Width + Left + Column)];
      const std::uint32_t Alpha = Pixel >> 24;
      if (Alpha == 0xFF && !Near(Seen, Pixel & 0xFFFFFF)) return false;
      if (Alpha == 0) {
        if (!Ground) Ground = Seen;
        if (Seen != *Ground) return false;
      }
    }
  return true;
}

}  // namespace

HWND FindWineTray() {
  const HWND Tray = FindWindowW(TrayClass, nullptr);
  return Tray && IsWindowVisible(Tray) ? Tray : nullptr;
}

void RepaintWineTray() {
  const HWND Tray = FindWineTray();
  if (!Tray) return;
  RedrawWindow(Tray, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  DWORD_PTR Answer = 0;
  // Waits until the tray's thread has answered, for at most one second, so the repaint has a
  // chance to finish before the pixels are read.
  SendMessageTimeoutW(Tray, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &Answer);
}

std::vector<std::uint32_t> WineTrayPixels() {
  const HWND Tray = FindWineTray();
  RECT Area{};
  if (!Tray || !GetWindowRect(Tray, &Area)) return {};
  return ScreenPixels(Area);
}

std::optional<POINT> FindInWineTray(const std::vector<std::uint32_t>& Picture, int Size) {
  const HWND Tray = FindWineTray();
  RECT Area{};
  if (!Tray || !GetWindowRect(Tray, &Area) || Picture.size() != static_cast<std::size_t>(Size * Size))
    return std::nullopt;
  RepaintWineTray();
  const std::vector<std::uint32_t> Screen = ScreenPixels(Area);
  const int Width = Area.right - Area.left, Height = Area.bottom - Area.top;
  if (Screen.empty()) return std::nullopt;
  // The search goes row by row from the top, so the topmost match wins, then the leftmost; a
  // 16-pixel picture in a 24 by 24 tray is tried at 9 times 9 places.
  for (int Top = 0; Top + Size <= Height; ++Top)
    for (int Left = 0; Left + Size <= Width; ++Left)
      if (ShowsAt(Screen, Width, Left, Top, Picture, Size)) return POINT{Area.left + Left, Area.top + Top};
  return std::nullopt;
}

}  // namespace TestSupport
