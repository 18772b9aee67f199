#include "ui/NumberIcon.h"

#include "common/DecimalText.h"

#include <algorithm>
#include <string>

namespace Ui {

namespace {

const wchar_t DigitFace[] = L"Segoe UI";

BITMAPINFO SquareFormat(int Size) {
  BITMAPINFO Info{};
  Info.bmiHeader = {sizeof(BITMAPINFOHEADER), Size, -Size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  return Info;
}

}  // namespace

// The size is found by measuring, on a canvas twice the square's size: the digits drawn at the
// square's size, scaled to the height their ink may take and narrowed to its width (two digits
// side by side are wider than high), then made smaller in the rare case they still do not fit;
// their ink is then copied to the middle of the square. Each font made costs Wine a few
// milliseconds, so the first guess counts.
std::vector<std::uint32_t> NumberIconPixels(int Number, int Size, COLORREF Ink) {
  if (Number < 1 || Number > 99 || Size < 8 || Size > 256) return {};
  const std::wstring Text = DecimalText(Number);
  const int Canvas = 2 * Size;
  const Win::MemoryDC DC(CreateCompatibleDC(nullptr));
  const BITMAPINFO Format = SquareFormat(Canvas);
  void* Bits = nullptr;
  const Win::BitmapHandle Bitmap(CreateDIBSection(DC.Get(), &Format, DIB_RGB_COLORS, &Bits, nullptr, 0));
  if (!Bitmap || !Bits) return {};
  const auto* Pixels = static_cast<std::uint32_t*>(Bits);
  // The digits in white on black, so a pixel's green is the ink's cover; the box the ink takes.
  RECT Box{};
  TEXTMETRICW Metrics{};
  const auto Draw = [&](int Em, int Width) {
    std::fill_n(static_cast<std::uint32_t*>(Bits), Canvas * Canvas, 0u);
    const Win::FontHandle Font(CreateFontW(-Em, Width, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                           DEFAULT_PITCH | FF_SWISS, DigitFace));
    {
      const Win::DCSelection Selected(DC.Get(), Bitmap.Get());
      const Win::DCSelection Typeface(DC.Get(), Font.Get());
      SetBkMode(DC.Get(), TRANSPARENT);
      SetTextColor(DC.Get(), RGB(255, 255, 255));
      SetTextAlign(DC.Get(), TA_BASELINE);
      GetTextMetricsW(DC.Get(), &Metrics);
      TextOutW(DC.Get(), Size / 2, Size * 3 / 2, Text.c_str(), static_cast<int>(Text.size()));
      GdiFlush();
    }
    Box = {Canvas, Canvas, 0, 0};
    for (int At = 0; At < Canvas * Canvas; ++At)
      if (Pixels[At] & 0xFF00) {
        const LONG Column = At % Canvas, Row = At / Canvas;
        Box = {std::min(Box.left, Column), std::min(Box.top, Row), std::max(Box.right, Column + 1),
               std::max(Box.bottom, Row + 1)};
      }
    return Box.right > Box.left;
  };
  if (!Draw(Size, 0)) return {};
  const int Room = Size - 2 * std::max(1, Size / 16);
  const int InkWidth = Box.right - Box.left;
  int Em = std::max(1, Size * Room / static_cast<int>(Box.bottom - Box.top));
  // The average width that brings the ink at Em to the room, where the font's own is too wide.
  int Width = InkWidth * Em / Size > Room ? std::max(1, static_cast<int>(Metrics.tmAveCharWidth) * Room / InkWidth) : 0;
  while (Draw(Em, Width)) {
    if (Box.bottom - Box.top > Room && Em > 1)
      --Em;
    else if (Box.right - Box.left > Room && Width != 1)
      Width = Width ? Width - 1 : Room / static_cast<int>(Text.size());
    else
      break;
  }
  if (Box.right <= Box.left || Box.right - Box.left > Room || Box.bottom - Box.top > Room) return {};
  // Where the square's corner lies on the canvas, so the ink is in its middle.
  const int Left = Box.left - (Size - (Box.right - Box.left)) / 2;
  const int Top = Box.top - (Size - (Box.bottom - Box.top)) / 2;
  std::vector<std::uint32_t> Square(static_cast<std::size_t>(Size) * Size);
  for (int Row = 0; Row < Size; ++Row)
    for (int Column = 0; Column < Size; ++Column) {
      const int X = Left + Column, Y = Top + Row;
      const std::uint32_t Cover = X >= 0 && Y >= 0 && X < Canvas && Y < Canvas ? Pixels[Y * Canvas + X] >> 8 & 0xFF : 0;
      const auto Part = [Cover](std::uint32_t Channel) { return (Channel * Cover + 127) / 255; };
      Square[static_cast<std::size_t>(Row) * static_cast<std::size_t>(Size) + static_cast<std::size_t>(Column)] =
          Cover << 24 | Part(GetRValue(Ink)) << 16 | Part(GetGValue(Ink)) << 8 | Part(GetBValue(Ink));
    }
  return Square;
}

Win::IconHandle CreateNumberIcon(int Number, int Size, COLORREF Ink) {
  const std::vector<std::uint32_t> Pixels = NumberIconPixels(Number, Size, Ink);
  if (Pixels.empty()) return {};
  const BITMAPINFO Format = SquareFormat(Size);
  void* Bits = nullptr;
  const Win::BitmapHandle Colour(CreateDIBSection(nullptr, &Format, DIB_RGB_COLORS, &Bits, nullptr, 0));
  if (!Colour || !Bits) return {};
  std::copy(Pixels.begin(), Pixels.end(), static_cast<std::uint32_t*>(Bits));
  // The mask, for whoever draws without the alpha: clear where there is ink. Its rows are whole
  // 16-bit words.
  const int RowBytes = (Size + 15) / 16 * 2;
  std::vector<BYTE> MaskBits(static_cast<std::size_t>(RowBytes) * Size, 0xFF);
  for (int At = 0; At < Size * Size; ++At)
    if (Pixels[static_cast<std::size_t>(At)] >> 24)
      MaskBits[static_cast<std::size_t>(At / Size) * static_cast<std::size_t>(RowBytes) +
               static_cast<std::size_t>(At % Size / 8)] &= static_cast<BYTE>(~(0x80 >> At % Size % 8));
  const Win::BitmapHandle Mask(CreateBitmap(Size, Size, 1, 1, MaskBits.data()));
  ICONINFO Icon{TRUE, 0, 0, Mask.Get(), Colour.Get()};
  return Win::IconHandle(Mask ? CreateIconIndirect(&Icon) : nullptr);
}

}  // namespace Ui
