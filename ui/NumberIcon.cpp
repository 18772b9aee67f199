#include "ui/NumberIcon.h"

#include "common/DecimalText.h"

#include <algorithm>
#include <string>

namespace Ui {

namespace {

const wchar_t DigitFace[] = L"Segoe UI";

struct TInk {
  RECT Box{};  // empty when nothing was drawn
  bool Empty() const noexcept { return Box.right <= Box.left; }
  int Width() const noexcept { return Box.right - Box.left; }
  int Height() const noexcept { return Box.bottom - Box.top; }
};

// A square of 32-bit pixels to draw text in white on black, whose grey is then the ink's cover.
class TCanvas {
 public:
  explicit TCanvas(int Size) : FSize(Size), FDC(CreateCompatibleDC(nullptr)) {
    BITMAPINFO Info{};
    Info.bmiHeader = {sizeof(BITMAPINFOHEADER), Size, -Size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* Bits = nullptr;
    if (FDC) FBitmap.Reset(CreateDIBSection(FDC.Get(), &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
    FBits = static_cast<std::uint32_t*>(Bits);
  }
  bool Valid() const noexcept { return FBitmap && FBits; }
  // The text with the left end of its baseline at (X, Y), its em Em pixels high; the box its ink
  // covers.
  TInk Draw(const std::wstring& Text, int Em, int X, int Y) {
    std::fill_n(FBits, FSize * FSize, 0u);
    const Win::FontHandle Font(CreateFontW(-Em, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                           DEFAULT_PITCH | FF_SWISS, DigitFace));
    if (!Font) return {};
    {
      const Win::DCSelection Bitmap(FDC.Get(), FBitmap.Get());
      const Win::DCSelection Selected(FDC.Get(), Font.Get());
      SetBkMode(FDC.Get(), TRANSPARENT);
      SetTextColor(FDC.Get(), RGB(255, 255, 255));
      SetTextAlign(FDC.Get(), TA_BASELINE | TA_LEFT);
      TextOutW(FDC.Get(), X, Y, Text.c_str(), static_cast<int>(Text.size()));
      GdiFlush();
    }
    TInk Ink{{FSize, FSize, 0, 0}};
    for (int Row = 0; Row < FSize; ++Row)
      for (int Column = 0; Column < FSize; ++Column)
        if (Cover(Column, Row)) {
          Ink.Box.left = std::min<LONG>(Ink.Box.left, Column);
          Ink.Box.top = std::min<LONG>(Ink.Box.top, Row);
          Ink.Box.right = std::max<LONG>(Ink.Box.right, Column + 1);
          Ink.Box.bottom = std::max<LONG>(Ink.Box.bottom, Row + 1);
        }
    return Ink;
  }
  std::uint32_t Cover(int Column, int Row) const noexcept { return (FBits[Row * FSize + Column] >> 8) & 0xFF; }

 private:
  int FSize;
  Win::MemoryDC FDC;
  Win::BitmapHandle FBitmap;
  std::uint32_t* FBits = nullptr;
};

std::uint32_t Premultiplied(COLORREF Ink, std::uint32_t Cover) noexcept {
  const auto Part = [Cover](std::uint32_t Channel) { return (Channel * Cover + 127) / 255; };
  return Cover << 24 | Part(GetRValue(Ink)) << 16 | Part(GetGValue(Ink)) << 8 | Part(GetBValue(Ink));
}

}  // namespace

// The em is found by measuring: drawn once at the square's size on a canvas twice as large,
// scaled to the room its ink may take, then made smaller until it fits; the ink is then moved
// to the middle.
std::vector<std::uint32_t> NumberIconPixels(int Number, int Size, COLORREF Ink) {
  if (Number < 1 || Number > 99 || Size < 8 || Size > 256) return {};
  const std::wstring Text = DecimalText(Number);
  TCanvas Trial(2 * Size);
  if (!Trial.Valid()) return {};
  const int Room = Size - 2 * std::max(1, Size / 16);
  const TInk First = Trial.Draw(Text, Size, Size / 2, Size * 3 / 2);
  if (First.Empty()) return {};
  int Em = std::max(1, Size * std::min(Room * 100 / First.Width(), Room * 100 / First.Height()) / 100);
  TInk Fitted = Trial.Draw(Text, Em, Size / 2, Size * 3 / 2);
  while (Em > 1 && (Fitted.Width() > Room || Fitted.Height() > Room))
    Fitted = Trial.Draw(Text, --Em, Size / 2, Size * 3 / 2);
  if (Fitted.Empty()) return {};
  TCanvas Square(Size);
  if (!Square.Valid()) return {};
  const int X = Size / 2 - Fitted.Box.left + (Size - Fitted.Width()) / 2;
  const int Y = Size * 3 / 2 - Fitted.Box.top + (Size - Fitted.Height()) / 2;
  if (Square.Draw(Text, Em, X, Y).Empty()) return {};
  std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(Size) * Size);
  for (int Row = 0; Row < Size; ++Row)
    for (int Column = 0; Column < Size; ++Column)
      Pixels[static_cast<std::size_t>(Row * Size + Column)] = Premultiplied(Ink, Square.Cover(Column, Row));
  return Pixels;
}

Win::IconHandle CreateNumberIcon(int Number, int Size, COLORREF Ink) {
  const std::vector<std::uint32_t> Pixels = NumberIconPixels(Number, Size, Ink);
  if (Pixels.empty()) return {};
  BITMAPINFO Info{};
  Info.bmiHeader = {sizeof(BITMAPINFOHEADER), Size, -Size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* Bits = nullptr;
  const Win::BitmapHandle Colour(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
  if (!Colour || !Bits) return {};
  std::copy(Pixels.begin(), Pixels.end(), static_cast<std::uint32_t*>(Bits));
  // The mask, for whoever draws without the alpha: clear where there is ink. Its rows are whole
  // 16-bit words.
  const int RowBytes = (Size + 15) / 16 * 2;
  std::vector<BYTE> MaskBits(static_cast<std::size_t>(RowBytes) * Size, 0xFF);
  for (int Row = 0; Row < Size; ++Row)
    for (int Column = 0; Column < Size; ++Column)
      if (Pixels[static_cast<std::size_t>(Row * Size + Column)] >> 24)
        MaskBits[static_cast<std::size_t>(Row * RowBytes + Column / 8)] &= static_cast<BYTE>(~(0x80 >> (Column % 8)));
  const Win::BitmapHandle Mask(CreateBitmap(Size, Size, 1, 1, MaskBits.data()));
  if (!Mask) return {};
  ICONINFO Icon{TRUE, 0, 0, Mask.Get(), Colour.Get()};
  return Win::IconHandle(CreateIconIndirect(&Icon));
}

}  // namespace Ui
