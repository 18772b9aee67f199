/*
 * Decodes each named RCDATA picture through WIC once, on first use, into a premultiplied BGRA
 * bitmap. It then keeps one top-down 32-bit DIB section for each height asked for. Draw and
 * DrawShape both fetch pictures through Bitmap, which decodes and scales on demand, and both paint
 * through Blend, which alpha-blends the result centred across the cell. DrawShape recolours the
 * cached scaled pixels into a temporary bitmap on each call and does not cache the shape.
 */
#include "ui/ImageCollection.h"

#include <algorithm>

namespace Ui {

namespace {

// WICBitmapInterpolationModeHighQualityCubic, which older headers do not name; systems
// before Windows 10 refuse it and get Fant instead.
constexpr auto InterpolationHighQualityCubic = static_cast<WICBitmapInterpolationMode>(4);

// Keeps the aspect ratio and gives at least one pixel of width. A 64×32 picture at height 24 gives
// 48×24, and a 1×100 picture at height 10 gives 1×10 rather than 0×10. The size is zero when
// either source dimension is zero or the height is not positive.
SIZE ProportionalSize(UINT Width, UINT Height, int ToHeight) {
  if (!Width || !Height || ToHeight <= 0) return {0, 0};
  return {std::max(1, MulDiv(static_cast<int>(Width), ToHeight, static_cast<int>(Height))), ToHeight};
}

}  // namespace

// Decode tests FFactory before using it, so without a factory every picture simply has no bitmap.
TImageCollection::TImageCollection(HINSTANCE Module, std::vector<TImageSource> Sources) : FModule(Module) {
  for (auto& Source : Sources) {
    TPicture Picture;
    Picture.Source = std::move(Source);
    FPictures.push_back(std::move(Picture));
  }
  CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                   reinterpret_cast<void**>(FFactory.Put()));
}

// Where names repeat, the first match wins; the result is -1 when no name matches.
int TImageCollection::IndexOf(const std::wstring& Name) const {
  for (size_t I = 0; I < FPictures.size(); ++I)
    if (FPictures[I].Source.Name == Name) return static_cast<int>(I);
  return -1;
}

bool TImageCollection::Decode(TPicture& Picture) {
  // Original is set only on success, so whether it is set is the cached outcome of the single
  // attempt.
  if (Picture.Decoded) return static_cast<bool>(Picture.Original);
  Picture.Decoded = true;  // a picture that fails is not tried again at every paint
  if (!FFactory) return false;
  HRSRC Info = FindResourceW(FModule, Picture.Source.ResourceName.c_str(), RT_RCDATA);
  HGLOBAL Loaded = Info ? LoadResource(FModule, Info) : nullptr;
  auto* Bytes = Loaded ? static_cast<BYTE*>(LockResource(Loaded)) : nullptr;
  if (!Bytes) return false;
  Win::com_ptr<IWICStream> Stream;
  Win::com_ptr<IWICBitmapDecoder> Decoder;
  Win::com_ptr<IWICBitmapFrameDecode> Frame;
  Win::com_ptr<IWICFormatConverter> Converter;
  Win::com_ptr<IWICBitmap> Original;
  // Only frame 0 is used. It is converted to 32bpp premultiplied BGRA and copied into memory on
  // load, so Original does not keep reading the stream.
  if (FAILED(FFactory->CreateStream(Stream.Put())) ||
      FAILED(Stream->InitializeFromMemory(Bytes, SizeofResource(FModule, Info))) ||
      FAILED(FFactory->CreateDecoderFromStream(Stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, Decoder.Put())) ||
      FAILED(Decoder->GetFrame(0, Frame.Put())) || FAILED(FFactory->CreateFormatConverter(Converter.Put())) ||
      FAILED(Converter->Initialize(Frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(FFactory->CreateBitmapFromSource(Converter.Get(), WICBitmapCacheOnLoad, Original.Put())) ||
      FAILED(Original->GetSize(&Picture.Width, &Picture.Height)))
    return false;
  Picture.Original = Original;
  return true;
}

// Runs only after Decode has succeeded, so FFactory and Original are set. Any failure returns a
// null handle, and Bitmap stores that handle for this height as well.
Win::BitmapHandle TImageCollection::Scale(TPicture& Picture, int Height, SIZE Size) {
  Win::com_ptr<IWICBitmapScaler> Scaler;
  if (FAILED(FFactory->CreateBitmapScaler(Scaler.Put()))) return {};
  const auto Width = static_cast<UINT>(Size.cx), ToHeight = static_cast<UINT>(Height);
  if (FAILED(Scaler->Initialize(Picture.Original.Get(), Width, ToHeight, InterpolationHighQualityCubic)) &&
      FAILED(Scaler->Initialize(Picture.Original.Get(), Width, ToHeight, WICBitmapInterpolationModeFant)))
    return {};
  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof(Info.bmiHeader);
  Info.bmiHeader.biWidth = Size.cx;
  Info.bmiHeader.biHeight = -Height;  // top-down, as WIC writes the rows
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  void* Bits = nullptr;
  Win::BitmapHandle Bitmap(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
  if (!Bitmap || !Bits) return {};
  // Rows of 32-bit pixels need no padding, so the stride is exactly four bytes per pixel.
  const UINT Stride = Width * 4, Bytes = Stride * ToHeight;
  auto* Pixels = static_cast<BYTE*>(Bits);
  if (FAILED(Scaler->CopyPixels(nullptr, Stride, Bytes, Pixels))) return {};
  // Cubic resampling can overshoot; a premultiplied colour may never exceed its alpha.
  for (UINT I = 0; I < Bytes; I += 4)
    for (UINT C = 0; C < 3; ++C) Pixels[I + C] = std::min(Pixels[I + C], Pixels[I + 3]);
  GdiFlush();
  return Bitmap;
}

HBITMAP TImageCollection::Bitmap(int Index, int Height) {
  if (Index < 0 || Index >= Count() || Height <= 0) return nullptr;
  TPicture& Picture = FPictures[static_cast<size_t>(Index)];
  if (!Decode(Picture)) return nullptr;
  // Each height is scaled once and then found in Scaled. ScaledSize re-enters Decode, which now
  // returns the cached result.
  auto Found = Picture.Scaled.find(Height);
  if (Found == Picture.Scaled.end())
    Found = Picture.Scaled.emplace(Height, Scale(Picture, Height, ScaledSize(Index, Height))).first;
  return Found->second.Get();
}

SIZE TImageCollection::ScaledSize(int Index, int Height) {
  if (Index < 0 || Index >= Count()) return {0, 0};
  TPicture& Picture = FPictures[static_cast<size_t>(Index)];
  if (!Decode(Picture)) return {0, 0};
  return ProportionalSize(Picture.Width, Picture.Height, Height);
}

void TImageCollection::Draw(HDC DC, int Index, const RECT& Cell) {
  const int Height = Cell.bottom - Cell.top;
  // The height comes from the cell, so a cell 32 pixels high fetches, or makes, the 32-pixel
  // bitmap.
  if (HBITMAP Picture = Bitmap(Index, Height)) Blend(DC, Picture, ScaledSize(Index, Height), Cell);
}

namespace {

// A premultiplied pixel is light when its own colour, its alpha taken out, is brighter than
// three quarters of white; every pixel counts as dark where light ones are part of the shape.
bool IsLight(const BYTE* Pixel, bool LightIsHollow) noexcept {
  if (!LightIsHollow) return false;
  // The weights 0.114, 0.587 and 0.299 are scaled by 1000.
  const int Luma = 114 * Pixel[0] + 587 * Pixel[1] + 299 * Pixel[2];  // BGR, times 1000
  // Comparing with alpha instead of 255 avoids un-premultiplying. Opaque white gives 1,020,000 >
  // 765,000 and is light; opaque grey 180 gives 720,000 and is dark.
  return Luma * 4 > 3 * 1000 * Pixel[3];
}

}  // namespace

void TImageCollection::DrawShape(HDC DC, int Index, const RECT& Cell, COLORREF Color) {
  const int Height = Cell.bottom - Cell.top;
  DIBSECTION Picture{};
  HBITMAP Scaled = Bitmap(Index, Height);
  // GetObjectW fills a whole DIBSECTION only for a DIB section, and bmBits is where its pixels are
  // read from.
  if (!Scaled || GetObjectW(Scaled, sizeof(Picture), &Picture) != sizeof(Picture) || !Picture.dsBm.bmBits) return;
  const SIZE Size{Picture.dsBm.bmWidth, Picture.dsBm.bmHeight};
  BITMAPINFO Info{};
  Info.bmiHeader = {sizeof(Info.bmiHeader), Size.cx, -Size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* Bits = nullptr;
  const Win::BitmapHandle Shape(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
  if (!Shape || !Bits) return;
  const auto* From = static_cast<const BYTE*>(Picture.dsBm.bmBits);
  auto* To = static_cast<BYTE*>(Bits);
  const BYTE Channels[3] = {GetBValue(Color), GetGValue(Color), GetRValue(Color)};
  const bool DarkPartsOnly = FPictures[static_cast<size_t>(Index)].Source.ShapeOfDarkParts;
  for (LONG I = 0; I < Size.cx * Size.cy * 4; I += 4) {
    // A light pixel becomes fully clear; any other pixel keeps its own alpha.
    const BYTE Alpha = IsLight(From + I, DarkPartsOnly) ? 0 : From[I + 3];
    // The colour is premultiplied by the kept alpha and rounded. For example, channel 255 at alpha
    // 128 gives (32640 + 127) / 255 = 128.
    for (int C = 0; C < 3; ++C) To[I + C] = static_cast<BYTE>((Channels[C] * Alpha + 127) / 255);
    To[I + 3] = Alpha;
  }
  GdiFlush();
  Blend(DC, Shape.Get(), Size, Cell);
}

void TImageCollection::Blend(HDC DC, HBITMAP Bitmap, SIZE Size, const RECT& Cell) {
  Win::MemoryDC Source(CreateCompatibleDC(DC));
  if (!Source) return;
  Win::DCSelection Selection(Source.Get(), Bitmap);
  // Centred horizontally only, because the bitmap is as tall as the cell. A 40-wide cell holding a
  // 24-wide picture puts the picture 8 pixels in.
  const int Left = Cell.left + (Cell.right - Cell.left - Size.cx) / 2;
  const BLENDFUNCTION Function{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(DC, Left, Cell.top, Size.cx, Size.cy, Source.Get(), 0, 0, Size.cx, Size.cy, Function);
}

}  // namespace Ui
