// The embedded button pictures: 32 x 32 PNG files whose alpha channel carries the shape.
#include "common/WinHandle.h"
#include "resources/ResourceNames.h"
#include "tests/resources/ResourceBytes.h"
#include "ui/ImageCollection.h"

#include <gtest/gtest.h>
#include <wincodec.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr UINT PictureSide = 32;

// Container and Format describe the file as stored, before conversion to BGRA.
struct TDecoded {
  GUID Container{};
  GUID Format{};
  UINT Width = 0, Height = 0;
  std::vector<BYTE> Bgra;  // straight (not premultiplied) 32-bit BGRA, top-down
};

// Nothing on any failing step; COM must be initialised on the thread, as the test fixture does.
std::optional<TDecoded> Decode(const wchar_t* Name) {
  auto Bytes = ResourceTests::ResourceBytes(Name, RT_RCDATA);
  if (Bytes.empty()) return std::nullopt;
  Win::com_ptr<IWICImagingFactory> Factory;
  Win::com_ptr<IWICStream> Stream;
  Win::com_ptr<IWICBitmapDecoder> Decoder;
  Win::com_ptr<IWICBitmapFrameDecode> Frame;
  Win::com_ptr<IWICFormatConverter> Converter;
  TDecoded Result;
  // The chain of || stops at the first failing call, so later calls never see an empty pointer;
  // only the first frame is decoded.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(Factory.Put()))) ||
      FAILED(Factory->CreateStream(Stream.Put())) ||
      FAILED(Stream->InitializeFromMemory(const_cast<BYTE*>(Bytes.data()), static_cast<DWORD>(Bytes.size()))) ||
      FAILED(Factory->CreateDecoderFromStream(Stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, Decoder.Put())) ||
      FAILED(Decoder->GetContainerFormat(&Result.Container)) || FAILED(Decoder->GetFrame(0, Frame.Put())) ||
      FAILED(Frame->GetPixelFormat(&Result.Format)) || FAILED(Frame->GetSize(&Result.Width, &Result.Height)) ||
      FAILED(Factory->CreateFormatConverter(Converter.Put())) ||
      FAILED(Converter->Initialize(Frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)))
    return std::nullopt;
  // Widened before multiplying; the rows are packed tightly, which the stride passed below
  // matches.
  Result.Bgra.resize(std::size_t{Result.Width} * Result.Height * 4);
  if (FAILED(
          Converter->CopyPixels(nullptr, Result.Width * 4, static_cast<UINT>(Result.Bgra.size()), Result.Bgra.data())))
    return std::nullopt;
  return Result;
}

// A format not in this list counts as having no alpha channel.
bool HasAlphaChannel(const GUID& Format) {
  const GUID WithAlpha[] = {GUID_WICPixelFormat32bppRGBA, GUID_WICPixelFormat32bppBGRA, GUID_WICPixelFormat64bppRGBA,
                            GUID_WICPixelFormat64bppBGRA};
  return std::find(std::begin(WithAlpha), std::end(WithAlpha), Format) != std::end(WithAlpha);
}

// In BGRA, byte 3 of each four-byte pixel is alpha.
BYTE Alpha(const TDecoded& Picture, UINT X, UINT Y) { return Picture.Bgra[(Y * Picture.Width + X) * 4 + 3]; }

// The column with the most solid pixels; for an arrow that is the base of its head.
UINT FullestColumn(const TDecoded& Picture) {
  // Only a strictly greater count replaces the best, so ties keep the leftmost column and a fully
  // transparent picture gives 0.
  UINT Best = 0, BestCount = 0;
  for (UINT X = 0; X < Picture.Width; ++X) {
    UINT Count = 0;
    for (UINT Y = 0; Y < Picture.Height; ++Y) Count += Alpha(Picture, X, Y) >= 128;
    if (Count > BestCount) Best = X, BestCount = Count;
  }
  return Best;
}

enum class THeadSide { hsNone, hsLeft, hsRight };

class PictureTest : public testing::Test {
 protected:
  // Keeps COM initialised for each test, which Decode's CoCreateInstance needs.
  Win::ComInit FCom;
};

TEST_F(PictureTest, EachPictureIsA32PixelPngWhoseAlphaCutsOutItsShape) {
  ASSERT_TRUE(SUCCEEDED(FCom.Result()));
  struct TCase {
    const wchar_t* Name;
    THeadSide Head;
  };
  const TCase Cases[] = {
      {MorvaneResources::BlueArrowLeft32, THeadSide::hsLeft},
      {MorvaneResources::BlueArrowRight32, THeadSide::hsRight},
      {MorvaneResources::WindowAppBlank32, THeadSide::hsNone},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto Picture = Decode(Case.Name);
    ASSERT_TRUE(Picture) << "missing, or WIC cannot decode it";
    EXPECT_EQ(Picture->Container, GUID_ContainerFormatPng);
    EXPECT_TRUE(HasAlphaChannel(Picture->Format));
    ASSERT_EQ(Picture->Width, PictureSide);
    ASSERT_EQ(Picture->Height, PictureSide);

    const UINT Last = PictureSide - 1;
    // The four corners must be fully transparent and the centre fully solid.
    const std::pair<UINT, UINT> Corners[] = {{0, 0}, {Last, 0}, {0, Last}, {Last, Last}};
    for (auto [X, Y] : Corners)
      EXPECT_EQ(Alpha(*Picture, X, Y), 0) << "corner " << X << "," << Y << " is not transparent";
    EXPECT_EQ(Alpha(*Picture, PictureSide / 2, PictureSide / 2), 255) << "the middle is not solid";

    // Swapped or unmirrored arrows would send the user the wrong way.
    if (Case.Head != THeadSide::hsNone) {
      // For example, a left arrow whose fullest column is x = 8 lies left of 16.
      const bool HeadOnLeft = FullestColumn(*Picture) < PictureSide / 2;
      EXPECT_EQ(HeadOnLeft, Case.Head == THeadSide::hsLeft) << "the arrow points the wrong way";
    }
  }
}

}  // namespace

namespace {

// The bar's high-contrast look draws the window picture as the shape of its dark parts: the frame
// and the title bar in the shape's colour, the client area and the caption's boxes left as the face.
TEST_F(PictureTest, TheWindowPictureAsItsDarkPartsKeepsItsFrameAndTitleBarHollow) {
  // The same picture is registered twice, index 0 with the third field set and index 1 without;
  // the test expects index 0 drawn as its dark parts and index 1 as one solid block.
  Ui::TImageCollection Images(GetModuleHandleW(nullptr), {{L"window", MorvaneResources::WindowAppBlank32, true},
                                                          {L"plain", MorvaneResources::WindowAppBlank32}});
  constexpr int Side = 32;
  BITMAPINFO Info{};
  // The negative height makes the DIB top-down, so At reads row Y from the top.
  Info.bmiHeader = {sizeof(Info.bmiHeader), Side, -Side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* Bits = nullptr;
  const Win::BitmapHandle Target(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
  ASSERT_TRUE(Target && Bits);
  const Win::MemoryDC DC(CreateCompatibleDC(nullptr));
  // Selecting the bitmap into the DC makes the drawing land in Target's pixels.
  const Win::DCSelection Selection(DC.Get(), Target.Get());
  const RECT Cell{0, 0, Side, Side};
  // A black face and a white shape let each pixel read as exactly one of the two.
  const COLORREF Face = RGB(0, 0, 0), Shape = RGB(255, 255, 255);
  const auto At = [&](int X, int Y) {
    // Flushes batched GDI drawing so it reaches the pixel memory before it is read.
    GdiFlush();
    const auto* P = static_cast<const BYTE*>(Bits) + (Y * Side + X) * 4;
    // The DIB stores blue, green, red, which are rebuilt here into a COLORREF.
    return RGB(P[2], P[1], P[0]);
  };
  const struct {
    const char* Name;
    POINT At;
    bool DarkPart;
    bool InWindow;
  } Points[] = {{"the frame's left side", {2, 16}, true, true},
                {"the frame's bottom", {16, 27}, true, true},
                {"the title bar", {8, 7}, true, true},
                {"the client area", {16, 19}, false, true},
                {"a box on the title bar", {27, 7}, false, true},
                {"outside the window", {16, 1}, false, false}};
  for (const int Index : {0, 1}) {
    SetDCBrushColor(DC.Get(), Face);
    // The cell is filled with the face colour before each drawing, so the previous picture leaves
    // nothing behind.
    FillRect(DC.Get(), &Cell, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    Images.DrawShape(DC.Get(), Index, Cell, Shape);
    // Drawn whole, the picture is one block.
    for (const auto& Point : Points)
      EXPECT_EQ(At(Point.At.x, Point.At.y), (Index == 0 ? Point.DarkPart : Point.InWindow) ? Shape : Face)
          << Point.Name << ", picture " << Index;
  }
}

}  // namespace
