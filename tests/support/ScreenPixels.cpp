/*
 * Copies a rectangle of the screen into a top-down 32-bit DIB section through a memory DC, then
 * reads the pixels straight from the section's memory. ScreenColor reads a one-pixel rectangle and
 * turns it into a COLORREF.
 */
#include "tests/support/ScreenPixels.h"

#include "common/WinHandle.h"

namespace TestSupport {

std::vector<std::uint32_t> ScreenPixels(const RECT& Area) {
  const int Width = Area.right - Area.left, Height = Area.bottom - Area.top;
  // An empty or inverted rectangle gives an empty result, the same as a failure to read.
  if (Width <= 0 || Height <= 0) return {};
  const Win::WindowDC Screen(nullptr);
  const Win::MemoryDC Memory(CreateCompatibleDC(Screen.Get()));
  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof(Info.bmiHeader);
  Info.bmiHeader.biWidth = Width;
  Info.bmiHeader.biHeight = -Height;  // top-down
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  void* Bits = nullptr;
  const Win::BitmapHandle Bitmap(CreateDIBSection(Screen.Get(), &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
  if (!Memory || !Bitmap || !Bits) return {};
  const Win::DCSelection Selected(Memory.Get(), Bitmap.Get());
  if (!BitBlt(Memory.Get(), 0, 0, Width, Height, Screen.Get(), Area.left, Area.top, SRCCOPY)) return {};
  // The blit may still sit in GDI's batch; flushing completes the bits in memory before they are
  // copied out.
  GdiFlush();
  const auto* First = static_cast<const std::uint32_t*>(Bits);
  std::vector<std::uint32_t> Pixels(First, First + static_cast<std::size_t>(Width) * Height);
  // The top byte of a 32-bit BI_RGB pixel is not part of the colour, so it is cleared to keep
  // comparisons exact.
  for (auto& Pixel : Pixels) Pixel &= 0x00FFFFFF;
  return Pixels;
}

COLORREF ScreenColor(POINT At) {
  const std::vector<std::uint32_t> Pixels = ScreenPixels({At.x, At.y, At.x + 1, At.y + 1});
  if (Pixels.empty()) return CLR_INVALID;
  // The DIB keeps blue in the low byte while COLORREF keeps red there, so the bytes are swapped:
  // 0x00112233 gives RGB(0x11, 0x22, 0x33).
  return RGB((Pixels[0] >> 16) & 0xFF, (Pixels[0] >> 8) & 0xFF, Pixels[0] & 0xFF);
}

}  // namespace TestSupport
