/*
 * Paints a windowless text button: an optional fill in the selection colour, then its caption
 * centred on a single line. The font is cached and rebuilt only when the cell height changes. The
 * setters repaint only this button's rectangle, and only when the value changes and the form
 * already has a window.
 */
#include "ui/TextButton.h"

#include "ui/Form.h"

namespace Ui {

namespace {

// The face of the pictures' captions, so the bar's type is one.
const wchar_t TextFace[] = L"Segoe UI";

}  // namespace

void TTextButton::SetCaption(const std::wstring& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Repaint();
}

void TTextButton::SetMarked(bool Value) {
  if (Value == FMarked) return;
  FMarked = Value;
  Repaint();
}

void TTextButton::Repaint() {
  // Before the form has a window there is nothing to invalidate, and the first paint shows the
  // current state; TRUE erases the background, so a button that stops being marked loses its fill.
  if (Owner().Handle()) InvalidateRect(Owner().Handle(), &BoundsRect(), TRUE);
}

void TTextButton::Paint(HDC DC) {
  RECT Cell = BoundsRect();
  const int CellHeight = Cell.bottom - Cell.top;
  // An empty or inverted cell draws nothing and makes no font.
  if (CellHeight <= 0) return;
  if (FMarked) {
    SetDCBrushColor(DC, GetSysColor(COLOR_HIGHLIGHT));
    FillRect(DC, &Cell, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
  if (!FFont || FFontCellHeight != CellHeight) {
    // A negative height asks for the character height, not the cell height: a 48 px cell gives
    // -18, three eighths of it.
    FFont.Reset(CreateFontW(-(CellHeight * 3 / 8), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
                            TextFace));
    FFontCellHeight = CellHeight;
  }
  // If the font could not be made, a marked button still shows its fill but no text.
  if (!FFont || FCaption.empty()) return;
  Win::DCSelection Font(DC, FFont.Get());
  // The mode and colour are saved and restored at the end, so the DC goes back to the form as it
  // came.
  const int OldMode = SetBkMode(DC, TRANSPARENT);
  const COLORREF OldColor =
      SetTextColor(DC, FMarked ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Owner().Colors().Text.Value());
  DrawTextW(DC, FCaption.c_str(), static_cast<int>(FCaption.size()), &Cell,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(DC, OldColor);
  SetBkMode(DC, OldMode);
}

}  // namespace Ui
