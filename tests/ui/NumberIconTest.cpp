// The number drawn for a notification icon at the sizes a taskbar asks for: the digits in the
// ink alone, as large as the square holds them, in its middle; and the icon made of them.
#include "ui/NumberIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// For Sizes, each size is checked with every number.
constexpr int Sizes[] = {16, 20, 24, 32};
// The numbers are the smallest and largest of one and of two digits.
constexpr int Numbers[] = {1, 9, 10, 99};

// Pixels are 0xAARRGGBB, so alpha is the top byte.
std::uint32_t Alpha(std::uint32_t Pixel) { return Pixel >> 24; }

struct TBox {
  int Left, Top, Right, Bottom;
};

// Returns the smallest box, with exclusive right and bottom, around every pixel with non-zero
// alpha. It starts inverted at {Size, Size, 0, 0}, so a picture with no ink leaves Left above
// Right.
TBox InkBox(const std::vector<std::uint32_t>& Pixels, int Size) {
  TBox Box{Size, Size, 0, 0};
  for (int Row = 0; Row < Size; ++Row)
    for (int Column = 0; Column < Size; ++Column)
      if (Alpha(Pixels[static_cast<std::size_t>(Row * Size + Column)])) {
        Box.Left = std::min(Box.Left, Column);
        Box.Top = std::min(Box.Top, Row);
        Box.Right = std::max(Box.Right, Column + 1);
        Box.Bottom = std::max(Box.Bottom, Row + 1);
      }
  return Box;
}

TEST(NumberIconTest, TheDigitsFillTheSquareInItsMiddleWithinAMargin) {
  for (const int Size : Sizes) {
    std::vector<std::vector<std::uint32_t>> Drawn;
    int OneDigitWidth = 0;
    for (const int Number : Numbers) {
      SCOPED_TRACE(std::to_string(Number) + " at " + std::to_string(Size) + " px");
      const std::vector<std::uint32_t> Pixels = Ui::NumberIconPixels(Number, Size, RGB(255, 255, 255));
      ASSERT_EQ(Pixels.size(), static_cast<std::size_t>(Size * Size));
      const TBox Box = InkBox(Pixels, Size);
      // Margin = max(1, Size / 16): it is 1 at 16, 20 and 24, and 2 at 32.
      const int Margin = std::max(1, Size / 16);
      EXPECT_GE(Box.Left, Margin);
      EXPECT_GE(Box.Top, Margin);
      EXPECT_LE(Box.Right, Size - Margin);
      EXPECT_LE(Box.Bottom, Size - Margin);
      // The gap on the left and the gap on the right may differ by at most one pixel.
      EXPECT_LE(std::abs(Box.Left - (Size - Box.Right)), 1) << "centred across";
      EXPECT_LE(std::abs(Box.Top - (Size - Box.Bottom)), 1) << "centred down";
      EXPECT_GE(Box.Bottom - Box.Top, Size / 2) << "tall enough to read";
      const int Width = Box.Right - Box.Left;
      // A single digit only has to have some width. Only two digits must span half the square.
      if (Number < 10)
        OneDigitWidth = std::max(OneDigitWidth, Width);
      else
        EXPECT_GE(Width, Size / 2) << "two digits take the width";
      EXPECT_TRUE(std::any_of(Pixels.begin(), Pixels.end(), [](std::uint32_t P) { return Alpha(P) == 255; }))
          << "solid strokes";
      Drawn.push_back(Pixels);
    }
    EXPECT_GT(OneDigitWidth, 0);
    // At each size, no two of the four numbers may give identical pixels.
    for (std::size_t I = 0; I < Drawn.size(); ++I)
      for (std::size_t J = I + 1; J < Drawn.size(); ++J)
        EXPECT_NE(Drawn[I], Drawn[J]) << Numbers[I] << " and " << Numbers[J] << " at " << Size << " px";
  }
}

// Premultiplied: each channel is the ink's scaled by the cover, nothing where there is no ink.
TEST(NumberIconTest, EveryPixelIsTheInkAtItsCover) {
  const COLORREF Inks[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(200, 100, 50)};
  for (const COLORREF Ink : Inks)
    for (const int Size : Sizes) {
      SCOPED_TRACE(std::to_string(Ink) + " at " + std::to_string(Size) + " px");
      const std::vector<std::uint32_t> Pixels = Ui::NumberIconPixels(10, Size, Ink);
      ASSERT_FALSE(Pixels.empty());
      for (const std::uint32_t Pixel : Pixels) {
        const std::uint32_t Cover = Alpha(Pixel);
        // Premultiplication rounds to nearest. For example, channel 200 at cover 128 gives (25600
        // + 127) / 255 = 100.
        const auto Part = [Cover](std::uint32_t Channel) { return (Channel * Cover + 127) / 255; };
        const std::uint32_t Expected =
            Cover << 24 | Part(GetRValue(Ink)) << 16 | Part(GetGValue(Ink)) << 8 | Part(GetBValue(Ink));
        ASSERT_EQ(Pixel, Expected);
      }
    }
}

TEST(NumberIconTest, TheIconCarriesThePixelsAndAMaskClearWhereThereIsInk) {
  for (const int Size : Sizes) {
    SCOPED_TRACE(Size);
    const std::vector<std::uint32_t> Pixels = Ui::NumberIconPixels(99, Size, RGB(0, 0, 0));
    const Win::IconHandle Icon = Ui::CreateNumberIcon(99, Size, RGB(0, 0, 0));
    ASSERT_TRUE(Icon);
    ICONINFO Info{};
    ASSERT_TRUE(GetIconInfo(Icon.Get(), &Info));
    // GetIconInfo creates these two bitmaps for the caller, who must delete them.
    const Win::BitmapHandle Colour(Info.hbmColor), Mask(Info.hbmMask);
    EXPECT_TRUE(Info.fIcon);
    ASSERT_TRUE(Colour);
    BITMAPINFO Format{};
    Format.bmiHeader = {sizeof(BITMAPINFOHEADER), Size, -Size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> Read(static_cast<std::size_t>(Size * Size));
    const Win::WindowDC Screen(nullptr);
    ASSERT_EQ(GetDIBits(Screen.Get(), Colour.Get(), 0, Size, Read.data(), &Format, DIB_RGB_COLORS), Size);
    EXPECT_EQ(Read, Pixels);
    struct {
      BITMAPINFOHEADER Header;
      RGBQUAD Colours[2];
    } MaskFormat{{sizeof(BITMAPINFOHEADER), Size, -Size, 1, 1, BI_RGB, 0, 0, 0, 0, 0}, {}};
    // Rows of a 1-bit DIB are padded to 32 bits, so every size here up to 32 uses 4 bytes per row.
    const int RowBytes = (Size + 31) / 32 * 4;
    std::vector<BYTE> MaskBits(static_cast<std::size_t>(RowBytes * Size));
    ASSERT_EQ(GetDIBits(Screen.Get(), Mask.Get(), 0, Size, MaskBits.data(), reinterpret_cast<BITMAPINFO*>(&MaskFormat),
                        DIB_RGB_COLORS),
              Size);
    for (int Row = 0; Row < Size; ++Row)
      for (int Column = 0; Column < Size; ++Column) {
        // The most significant bit of each byte is the leftmost pixel. A set bit marks a
        // transparent pixel in the AND mask.
        const bool Clear = (MaskBits[static_cast<std::size_t>(Row * RowBytes + Column / 8)] >> (7 - Column % 8)) & 1;
        ASSERT_EQ(Clear, Alpha(Pixels[static_cast<std::size_t>(Row * Size + Column)]) == 0)
            << "at " << Column << ", " << Row;
      }
  }
}

// Zero, negatives and anything from 100 up must give no pixels and no icon.
TEST(NumberIconTest, NumbersTheSquareCannotHoldAreNotDrawn) {
  for (const int Number : {0, -1, 100, 1000}) {
    EXPECT_TRUE(Ui::NumberIconPixels(Number, 16, RGB(0, 0, 0)).empty()) << Number;
    EXPECT_FALSE(Ui::CreateNumberIcon(Number, 16, RGB(0, 0, 0))) << Number;
  }
}

}  // namespace
