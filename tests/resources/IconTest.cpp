// The embedded application icon: the images its group lists, each one usable by Windows.
#include "common/WinHandle.h"
#include "resources/ResourceNames.h"
#include "tests/resources/ResourceBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

#pragma pack(push, 2)
// The layout at the start of an RT_GROUP_ICON resource; packing at 2 makes each entry below 14
// bytes with no padding, so memcpy matches the stored bytes.
struct TGroupIconHeader {
  WORD Reserved;
  WORD Type;
  WORD Count;
};
struct TGroupIconEntry {
  BYTE Width;  // 0 stands for 256
  BYTE Height;
  BYTE ColorCount;
  BYTE Reserved;
  WORD Planes;
  WORD BitCount;
  DWORD BytesInRes;
  // The RT_ICON resource number of this entry's image.
  WORD Id;
};
#pragma pack(pop)

constexpr BYTE PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

int Side(BYTE Stored) { return Stored == 0 ? 256 : Stored; }

// Empty when the resource is missing or too short for the entry count its header gives.
std::vector<TGroupIconEntry> GroupEntries() {
  auto Bytes = ResourceTests::ResourceBytes(MorvaneResources::MainIcon, RT_GROUP_ICON);
  TGroupIconHeader Header{};
  if (Bytes.size() < sizeof Header) return {};
  std::memcpy(&Header, Bytes.data(), sizeof Header);
  if (Bytes.size() < sizeof Header + Header.Count * sizeof(TGroupIconEntry)) return {};
  std::vector<TGroupIconEntry> Entries(Header.Count);
  std::memcpy(Entries.data(), Bytes.data() + sizeof Header, Header.Count * sizeof(TGroupIconEntry));
  return Entries;
}

// The pixel size of an icon's colour bitmap.
std::pair<LONG, LONG> IconSize(HICON Icon) {
  ICONINFO Info{};
  if (!GetIconInfo(Icon, &Info)) return {0, 0};
  // GetIconInfo hands both bitmaps to the caller; the wrappers release them when the function
  // returns.
  Win::BitmapHandle Colour(Info.hbmColor), Mask(Info.hbmMask);
  BITMAP Bitmap{};
  if (!GetObjectW(Colour.Get(), sizeof Bitmap, &Bitmap)) return {0, 0};
  return {Bitmap.bmWidth, Bitmap.bmHeight};
}

// A bottom-up DIB of an icon image: colour rows, then the 1-bit mask (set = transparent).
class TIconDib {
 public:
  // FBytes only views the bytes, so they must outlive the object; resource bytes stay mapped while
  // the module is loaded.
  explicit TIconDib(std::span<const BYTE> Bytes) : FBytes(Bytes) {
    if (Bytes.size() < sizeof FHeader) return;
    std::memcpy(&FHeader, Bytes.data(), sizeof FHeader);
    // Palette depths use biClrUsed colours, or 2 to the bit count when it is zero, so 4 bpp with
    // zero gives 16; 32-bit images have no palette.
    if (FHeader.biBitCount <= 8) FColours = FHeader.biClrUsed ? FHeader.biClrUsed : 1u << FHeader.biBitCount;
    FColourOffset = FHeader.biSize + FColours * sizeof(RGBQUAD);
    // Colour rows follow header and palette, then the mask; for a 32-pixel 4 bpp image with a
    // 40-byte header the mask starts at 40 + 64 + 16 * 32 = 616.
    FMaskOffset = FColourOffset + Stride(FHeader.biBitCount) * Height();
    // Valid only when the header is full size and the whole mask lies inside the bytes.
    FValid = FHeader.biSize >= sizeof FHeader && FMaskOffset + Stride(1) * Height() <= Bytes.size();
  }
  bool Valid() const { return FValid; }
  const BITMAPINFOHEADER& Header() const { return FHeader; }
  LONG Width() const { return FHeader.biWidth; }
  // biHeight counts the colour and mask halves together, hence the halving.
  LONG Height() const { return FHeader.biHeight / 2; }

  bool Masked(LONG X, LONG Y) const { return Bit(FMaskOffset, 1, X, Y) != 0; }
  // The pixel's colour with the alpha byte (always 0 for palette images).
  RGBQUAD Colour(LONG X, LONG Y) const {
    RGBQUAD Quad{};
    if (FHeader.biBitCount == 32) {
      std::memcpy(&Quad, FBytes.data() + FColourOffset + Stride(32) * Row(Y) + 4 * X, sizeof Quad);
    } else {
      DWORD Index = Bit(FColourOffset, FHeader.biBitCount, X, Y);
      if (Index < FColours) std::memcpy(&Quad, FBytes.data() + FHeader.biSize + Index * sizeof Quad, sizeof Quad);
      Quad.rgbReserved = 0;
    }
    return Quad;
  }

 private:
  // Rows are padded to whole DWORDs; 16 pixels at 1 bpp need (16 + 31) / 32 * 4 = 4 bytes.
  std::size_t Stride(WORD Bits) const { return ((Width() * Bits + 31) / 32) * 4; }
  // Bottom-up storage puts row Y = 0 last.
  LONG Row(LONG Y) const { return Height() - 1 - Y; }
  DWORD Bit(std::size_t Offset, WORD Bits, LONG X, LONG Y) const {
    const BYTE Byte = FBytes[Offset + Stride(Bits) * Row(Y) + X * Bits / 8];
    // Pixels are packed from the high bit; at 4 bpp, X = 0 shifts by 4 and X = 1 by 0, each masked
    // with 0xF.
    return (Byte >> (8 - Bits - X * Bits % 8)) & ((1u << Bits) - 1);
  }

  std::span<const BYTE> FBytes;
  BITMAPINFOHEADER FHeader{};
  DWORD FColours = 0;
  std::size_t FColourOffset = 0;
  std::size_t FMaskOffset = 0;
  bool FValid = false;
};

TEST(IconTest, MainIconGroupListsSixteenThirtyTwoAndFortyEightAtThreeDepthsAndTwoFiftySix) {
  const std::vector<std::pair<int, int>> Expected = {{16, 4},  {16, 8}, {16, 32}, {32, 4},  {32, 8},
                                                     {32, 32}, {48, 4}, {48, 8},  {48, 32}, {256, 32}};
  std::vector<std::pair<int, int>> Listed;
  for (const auto& Entry : GroupEntries()) {
    EXPECT_EQ(Side(Entry.Width), Side(Entry.Height)) << "entry " << Entry.Id << " is not square";
    Listed.emplace_back(Side(Entry.Width), Entry.BitCount);
  }
  // The group may list its images in any order, so both sides are compared sorted.
  std::sort(Listed.begin(), Listed.end());
  EXPECT_EQ(Listed, Expected);
}

TEST(IconTest, EveryListedImageIsStoredAsListedAndDecodesAtItsSize) {
  auto Entries = GroupEntries();
  ASSERT_FALSE(Entries.empty());
  for (const auto& Entry : Entries) {
    const int Size = Side(Entry.Width);
    SCOPED_TRACE(testing::Message() << Size << " px, " << Entry.BitCount << " bpp");
    auto Bytes = ResourceTests::ResourceBytes(MAKEINTRESOURCEW(Entry.Id), RT_ICON);
    // The stored image must be exactly as long as the group entry states.
    ASSERT_EQ(Bytes.size(), Entry.BytesInRes);
    // An image starting with the PNG signature is checked as PNG; anything else must parse as a
    // DIB.
    if (Bytes.size() >= sizeof PngSignature &&
        std::equal(std::begin(PngSignature), std::end(PngSignature), Bytes.begin())) {
      // PNG carries the alpha of the 32-bit images; the 16-pixel and palette images stay bitmaps.
      EXPECT_EQ(Entry.BitCount, 32) << "a PNG image is a 32-bit one";
      EXPECT_GE(Size, 32) << "the 16-pixel image stays a bitmap";
    } else {
      TIconDib Dib(Bytes);
      ASSERT_TRUE(Dib.Valid());
      EXPECT_EQ(Dib.Width(), Size);
      EXPECT_EQ(Dib.Header().biHeight, 2 * Size);
      EXPECT_EQ(Dib.Header().biBitCount, Entry.BitCount);
      EXPECT_EQ(Dib.Header().biCompression, static_cast<DWORD>(BI_RGB));
    }
    // Decoding each stored image at its listed size shows that Windows can build an icon from it.
    Win::IconHandle Icon(CreateIconFromResourceEx(const_cast<BYTE*>(Bytes.data()), static_cast<DWORD>(Bytes.size()),
                                                  TRUE, 0x00030000, Size, Size, LR_DEFAULTCOLOR));
    ASSERT_TRUE(Icon);
    EXPECT_EQ(IconSize(Icon.Get()), std::make_pair(LONG{Size}, LONG{Size}));
  }
}

// A transparent pixel must be black in a palette image, or drawing it inverts the background;
// in a 32-bit image the mask and the alpha channel must show the same shape.
TEST(IconTest, MasksCutOutExactlyTheTransparentPixels) {
  for (const auto& Entry : GroupEntries()) {
    auto Bytes = ResourceTests::ResourceBytes(MAKEINTRESOURCEW(Entry.Id), RT_ICON);
    TIconDib Dib(Bytes);
    if (!Dib.Valid()) continue;  // the PNG image carries its alpha itself
    SCOPED_TRACE(testing::Message() << Dib.Width() << " px, " << Entry.BitCount << " bpp");
    int Faults = 0, Transparent = 0;
    for (LONG Y = 0; Y < Dib.Height(); ++Y)
      for (LONG X = 0; X < Dib.Width(); ++X) {
        const RGBQUAD C = Dib.Colour(X, Y);
        const bool Masked = Dib.Masked(X, Y);
        Transparent += Masked;
        // A 32-bit pixel must be masked exactly when its alpha is below half; a palette pixel may
        // be masked only if its colour is black.
        const bool Right = Entry.BitCount == 32 ? Masked == (C.rgbReserved < 128)
                                                : !Masked || (C.rgbRed == 0 && C.rgbGreen == 0 && C.rgbBlue == 0);
        Faults += !Right;
      }
    EXPECT_EQ(Faults, 0);
    EXPECT_GT(Transparent, 0) << "nothing is transparent";
    // Both bounds together require the mask to cut out some pixels but not all of them.
    EXPECT_LT(Transparent, Dib.Width() * Dib.Height()) << "nothing is drawn";
  }
}

TEST(IconTest, LoadImageFindsMainIconAtEachSize) {
  for (int Size : {16, 32, 48, 256}) {
    SCOPED_TRACE(Size);
    // Loaded by name from the test program's own module, so the system picks the image for each
    // requested size.
    Win::IconHandle Icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MorvaneResources::MainIcon, IMAGE_ICON, Size, Size, LR_DEFAULTCOLOR)));
    ASSERT_TRUE(Icon);
    EXPECT_EQ(IconSize(Icon.Get()), std::make_pair(LONG{Size}, LONG{Size}));
  }
}

}  // namespace
