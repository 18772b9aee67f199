// A windowless picture button: one picture of a collection, scaled to the full height of
// its cell and centred across it, over the form's background; a short text can be drawn
// centred over the picture.
#pragma once

#include "common/WinHandle.h"
#include "ui/Control.h"

#include <string>

namespace Ui {

class TImageCollection;

class TVirtualImage : public TControl {
 public:
  TVirtualImage(TForm& Owner, const TBounds& Design, TAlign Align, TImageCollection& Images, int ImageIndex);

  int ImageIndex() const noexcept { return FImageIndex; }
  // The text over the picture, a few characters at most; while it is empty the picture is
  // drawn alone. A change repaints this button only.
  const std::wstring& Caption() const noexcept { return FCaption; }
  void SetCaption(std::wstring Value);
  void Paint(HDC DC) override;

 private:
  // Dark type in a light outline (or, over a shape, the face in the shape's colour), sized with
  // the cell and so with the DPI, legible over the picture and the form's background.
  void PaintCaption(HDC DC);

  TImageCollection& FImages;
  int FImageIndex;
  std::wstring FCaption;
  Win::FontHandle FFont;  // for the cell height it was made for
  int FFontCellHeight = 0;
};

}  // namespace Ui
