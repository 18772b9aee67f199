// Pictures decoded from a PNG resource: size, premultiplied alpha, the cache, the drawing.
#include "ui/ImageCollection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// The fields follow the byte order of a 32-bit BI_RGB pixel, blue first. They are held as ints so
// sums and comparisons need no casts.
struct Pixel {
  int B, G, R, A;
};

// One button's cell, 64 x 47, as a 32-bit bitmap to draw into and read back.
class TCellBitmap {
 public:
  static constexpr int Width = 64, Height = 47;
  TCellBitmap() {
    BITMAPINFO Info{};
    Info.bmiHeader = {sizeof(Info.bmiHeader), Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    FTarget.Reset(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &FBits, nullptr, 0));
    FSelection.emplace(FDC.Get(), FTarget.Get());
  }
  HDC DC() const noexcept { return FDC.Get(); }
  RECT Cell() const noexcept { return {0, 0, Width, Height}; }
  void Fill(COLORREF Face) {
    const RECT Area = Cell();
    SetDCBrushColor(DC(), Face);
    FillRect(DC(), &Area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
  COLORREF At(int X, int Y) const {
    // GDI may batch drawing calls, so it is flushed before the bits are read straight from memory.
    GdiFlush();
    const auto* P = static_cast<const BYTE*>(FBits) + (Y * Width + X) * 4;
    // The bytes in memory run blue, green, red, so they are reversed into RGB.
    return RGB(P[2], P[1], P[0]);
  }

 private:
  Win::MemoryDC FDC{CreateCompatibleDC(nullptr)};
  Win::BitmapHandle FTarget;
  void* FBits = nullptr;
  std::optional<Win::DCSelection> FSelection;
};

class ImageCollectionTest : public ::testing::Test {
 protected:
  Win::ComInit Com;
  // The entry "missing" names a resource the module lacks. Its index, 1, is used to check that an
  // absent picture yields nothing.
  Ui::TImageCollection Images{GetModuleHandleW(nullptr), {{L"quadrants", L"QUADRANTS"}, {L"missing", L"NO_SUCH"}}};

  // GetObjectW fills a whole DIBSECTION only for a DIB section. For any other bitmap, an empty
  // vector is returned and Size is left as it was. Pixels are read in memory order.
  static std::vector<Pixel> ReadPixels(HBITMAP Bitmap, SIZE& Size) {
    DIBSECTION Section{};
    if (GetObjectW(Bitmap, sizeof(Section), &Section) != sizeof(Section)) return {};
    Size = {Section.dsBm.bmWidth, Section.dsBm.bmHeight};
    const auto* Bytes = static_cast<const BYTE*>(Section.dsBm.bmBits);
    std::vector<Pixel> Pixels;
    for (int I = 0; I < Size.cx * Size.cy; ++I)
      Pixels.push_back({Bytes[I * 4], Bytes[I * 4 + 1], Bytes[I * 4 + 2], Bytes[I * 4 + 3]});
    return Pixels;
  }
};

// Each height is checked for a square bitmap of that side. The samples sit at a quarter and three
// quarters of the side; at 47 these are 11 and 35.
TEST_F(ImageCollectionTest, ScalesToTheHeightWithPremultipliedAlpha) {
  for (int Height : {32, 47, 71}) {
    SIZE Size{};
    const auto Pixels = ReadPixels(Images.Bitmap(0, Height), Size);
    ASSERT_EQ(Size.cx, Height);
    ASSERT_EQ(Size.cy, Height);
    auto At = [&](int X, int Y) { return Pixels[static_cast<size_t>(Y * Height + X)]; };
    // Sample the middle of each quadrant, where every resampling agrees.
    const int Low = Height / 4, High = Height * 3 / 4;
    const Pixel Clear = At(Low, Low), Blue = At(High, Low), Red = At(High, High);
    EXPECT_EQ(Clear.A, 0) << Height;
    EXPECT_EQ(Clear.B + Clear.G + Clear.R, 0) << Height;
    EXPECT_EQ(Blue.A, 255) << Height;
    EXPECT_EQ(Blue.B, 255) << Height;
    EXPECT_EQ(Red.A, 128) << Height;
    // A red of 255 at alpha 128, premultiplied, becomes 255 * 128 / 255 = 128.
    EXPECT_EQ(Red.R, 128) << "red is premultiplied by its alpha at " << Height;
    for (const Pixel& P : Pixels) ASSERT_TRUE(P.B <= P.A && P.G <= P.A && P.R <= P.A) << "no colour above its alpha";
  }
}

// The same height must return the same handle. A new height must add a bitmap without replacing
// the earlier one.
TEST_F(ImageCollectionTest, EachHeightIsScaledOnceAndKept) {
  HBITMAP First = Images.Bitmap(0, 47);
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(Images.Bitmap(0, 47), First);
  HBITMAP Larger = Images.Bitmap(0, 71);
  EXPECT_NE(Larger, First);
  EXPECT_EQ(Images.Bitmap(0, 47), First) << "the first size is still kept";
}

TEST_F(ImageCollectionTest, MissingPicturesGiveNothing) {
  EXPECT_EQ(Images.IndexOf(L"missing"), 1);
  EXPECT_EQ(Images.Bitmap(1, 47), nullptr);
  // Index 2 is past the two entries, -1 is negative, and a height of 0 asks for an empty picture.
  // Each must give a null bitmap.
  EXPECT_EQ(Images.Bitmap(2, 47), nullptr);
  EXPECT_EQ(Images.Bitmap(-1, 47), nullptr);
  EXPECT_EQ(Images.Bitmap(0, 0), nullptr);
}

TEST_F(ImageCollectionTest, DrawsCentredInTheCellOverTheBackground) {
  TCellBitmap Bitmap;
  const COLORREF Face = GetSysColor(COLOR_BTNFACE);
  Bitmap.Fill(Face);
  Images.Draw(Bitmap.DC(), 0, Bitmap.Cell());
  const auto At = [&](int X, int Y) { return Bitmap.At(X, Y); };
  // The picture is scaled to the 47-pixel cell height and centred in the 64-pixel width, so it
  // spans x 8..54. The checks probe 7, 13 (transparent), 48 (opaque blue) and 55.
  const int PictureLeft = (TCellBitmap::Width - TCellBitmap::Height) / 2;  // 8
  EXPECT_EQ(At(PictureLeft - 1, 10), Face) << "left margin";
  EXPECT_EQ(At(PictureLeft + 5, 10), Face) << "transparent part of the picture";
  EXPECT_EQ(At(PictureLeft + 40, 10), RGB(0, 0, 255)) << "opaque part";
  EXPECT_EQ(At(PictureLeft + TCellBitmap::Height, 10), Face) << "right margin";
  const COLORREF Blend = At(PictureLeft + 40, 40);
  // Premultiplied blending gives source + background * (255 - alpha) / 255. Half red is therefore
  // 128 plus 127/255 of the face colour's red.
  EXPECT_NEAR(GetRValue(Blend), 128 + GetRValue(Face) * 127 / 255, 2) << "half red over the face colour";
  EXPECT_NEAR(GetBValue(Blend), GetBValue(Face) * 127 / 255, 2);
}

TEST_F(ImageCollectionTest, DrawsTheShapeInOneColourOverTheBackground) {
  TCellBitmap Bitmap;
  const COLORREF Face = RGB(10, 20, 30), Shape = RGB(250, 240, 0);
  Bitmap.Fill(Face);
  Images.DrawShape(Bitmap.DC(), 0, Bitmap.Cell(), Shape);
  Images.DrawShape(Bitmap.DC(), 1, Bitmap.Cell(), Shape);  // a missing picture draws nothing
  const auto At = [&](int X, int Y) { return Bitmap.At(X, Y); };
  const int PictureLeft = (TCellBitmap::Width - TCellBitmap::Height) / 2;
  EXPECT_EQ(At(PictureLeft - 1, 10), Face) << "left margin";
  EXPECT_EQ(At(PictureLeft + 5, 10), Face) << "transparent part of the picture";
  EXPECT_EQ(At(PictureLeft + 40, 10), Shape) << "opaque blue takes the colour";
  EXPECT_EQ(At(PictureLeft + TCellBitmap::Height, 10), Face) << "right margin";
  const COLORREF Blend = At(PictureLeft + 40, 40);
  // DrawShape keeps the picture's alpha but replaces its colour. At alpha 128 the red is (250 *
  // 128 + 10 * 127) / 255, about 130.
  EXPECT_NEAR(GetRValue(Blend), (250 * 128 + 10 * 127) / 255, 2) << "half opaque red: half the colour";
  EXPECT_NEAR(GetGValue(Blend), (240 * 128 + 20 * 127) / 255, 2);
  EXPECT_NEAR(GetBValue(Blend), 30 * 127 / 255, 2);
}

}  // namespace
