/*
 * Draws a picture button: the collection draws the picture itself, or as a flat shape in the shape
 * colour when the form's colours have one. A caption, if any, goes on top with a one-colour
 * outline. The caption font is cached and rebuilt only when the cell height changes, and a caption
 * change invalidates only this button.
 */
#include "ui/VirtualImage.h"

#include "ui/Form.h"
#include "ui/ImageCollection.h"

#include <algorithm>

namespace Ui {

namespace {

const wchar_t CaptionFace[] = L"Segoe UI";
constexpr COLORREF CaptionColor = RGB(0, 0, 0);
constexpr COLORREF OutlineColor = RGB(255, 255, 255);

}  // namespace

TVirtualImage::TVirtualImage(TForm& Owner, const TBounds& Design, TAlign Align, TImageCollection& Images,
                             int ImageIndex)
    : TControl(Owner, Design, Align), FImages(Images), FImageIndex(ImageIndex) {}

void TVirtualImage::SetCaption(std::wstring Value) {
  if (Value == FCaption) return;
  FCaption = std::move(Value);
  // TRUE erases the background, so a shorter or empty caption leaves no trace of the old text.
  if (Owner().Handle()) InvalidateRect(Owner().Handle(), &BoundsRect(), TRUE);
}

void TVirtualImage::Paint(HDC DC) {
  // A set Shape colour chooses the flat drawing in that colour; otherwise the picture is drawn as
  // it is.
  if (const auto& Shape = Owner().Colors().Shape)
    FImages.DrawShape(DC, FImageIndex, BoundsRect(), Shape->Value());
  else
    FImages.Draw(DC, FImageIndex, BoundsRect());
  if (!FCaption.empty()) PaintCaption(DC);
}

void TVirtualImage::PaintCaption(HDC DC) {
  RECT Cell = BoundsRect();
  const int CellHeight = Cell.bottom - Cell.top;
  // A cell of zero or negative height gets no caption and no font.
  if (CellHeight <= 0) return;
  if (!FFont || FFontCellHeight != CellHeight) {
    // Bold, two fifths of the cell height: a 40 px cell gives -16.
    FFont.Reset(CreateFontW(-(CellHeight * 2 / 5), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
                            CaptionFace));
    FFontCellHeight = CellHeight;
  }
  if (!FFont) return;
  Win::DCSelection Font(DC, FFont.Get());
  const int OldMode = SetBkMode(DC, TRANSPARENT);
  const COLORREF OldColor = GetTextColor(DC);
  // DT_NOCLIP keeps the shifted outline copies and text wider than the cell from being cut at its
  // edges.
  constexpr UINT Format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
  const auto Text = static_cast<int>(FCaption.size());
  // Over a picture drawn as its shape, the type is the face and its outline the shape's colour,
  // so the text is in the form's two colours alone.
  const auto& Shape = Owner().Colors().Shape;
  // Over a shape the type takes the form's background colour and the outline the shape's colour;
  // otherwise it is dark type in a light outline.
  const COLORREF TypeShade = Shape ? Owner().Color() : CaptionColor;
  const COLORREF OutlineShade = Shape ? Shape->Value() : OutlineColor;
  // The outline: the text moved by its width in every direction.
  const int Outline = std::max(1, CellHeight / 32);
  SetTextColor(DC, OutlineShade);
  // Offsets run -Outline, 0, +Outline on each axis; skipping the centre leaves eight copies around
  // the text.
  for (int Dy = -Outline; Dy <= Outline; Dy += Outline)
    for (int Dx = -Outline; Dx <= Outline; Dx += Outline) {
      if (!Dx && !Dy) continue;
      RECT Moved = Cell;
      OffsetRect(&Moved, Dx, Dy);
      DrawTextW(DC, FCaption.c_str(), Text, &Moved, Format);
    }
  // The type is drawn last, so it lies over the outline copies.
  SetTextColor(DC, TypeShade);
  DrawTextW(DC, FCaption.c_str(), Text, &Cell, Format);
  SetTextColor(DC, OldColor);
  SetBkMode(DC, OldMode);
}

}  // namespace Ui
