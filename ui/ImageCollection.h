// Named pictures decoded from PNG resources, kept scaled per cell height (and so per DPI)
// as premultiplied 32-bit bitmaps.
#pragma once

#include "common/WinHandle.h"

#include <wincodec.h>

#include <map>
#include <string>
#include <vector>

namespace Ui {

struct TImageSource {
  std::wstring Name;          // the picture's name in the collection
  std::wstring ResourceName;  // its RCDATA resource
  // Its shape is that of its dark parts only, for a picture whose light parts are a hollow in
  // it, such as a window's client area inside its frame.
  bool ShapeOfDarkParts = false;
};

class TImageCollection {
 public:
  // COM must be initialised on the thread (the application object does it).
  TImageCollection(HINSTANCE Module, std::vector<TImageSource> Sources);
  TImageCollection(const TImageCollection&) = delete;
  TImageCollection& operator=(const TImageCollection&) = delete;

  int Count() const noexcept { return static_cast<int>(FPictures.size()); }
  int IndexOf(const std::wstring& Name) const;
  // The picture scaled proportionally to Height, premultiplied top-down BGRA; null when the
  // index is out of range or the resource is missing or cannot be decoded.
  HBITMAP Bitmap(int Index, int Height);
  // The size Bitmap(Index, Height) has; zero when there is none.
  SIZE ScaledSize(int Index, int Height);
  // Draws the picture at the cell's full height, centred across it, blended over what the
  // DC holds.
  void Draw(HDC DC, int Index, const RECT& Cell);
  // Draws the picture's shape alone in one colour, in the same place: the colour where the
  // picture is opaque, blended by its alpha where it is partly so, and nothing where it is clear
  // (nor, for a source that says so, where the picture is light).
  void DrawShape(HDC DC, int Index, const RECT& Cell, COLORREF Color);

 private:
  struct TPicture {
    TImageSource Source;
    bool Decoded = false;
    Win::com_ptr<IWICBitmap> Original;  // premultiplied BGRA at the resource's own size
    UINT Width = 0;
    UINT Height = 0;
    std::map<int, Win::BitmapHandle> Scaled;  // by height
  };
  bool Decode(TPicture& Picture);
  Win::BitmapHandle Scale(TPicture& Picture, int Height, SIZE Size);
  // Blends a premultiplied bitmap of the picture's scaled size over the cell.
  static void Blend(HDC DC, HBITMAP Bitmap, SIZE Size, const RECT& Cell);

  HINSTANCE FModule;
  Win::com_ptr<IWICImagingFactory> FFactory;
  std::vector<TPicture> FPictures;
};

}  // namespace Ui
