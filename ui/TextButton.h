// A windowless button that shows a short text, such as a number, in the form's text colour on its
// face; a marked one is filled with the system's selection colour and its text drawn in the
// selection's text colour, as the user's theme pairs them.
#pragma once

#include "common/WinHandle.h"
#include "ui/Control.h"

#include <string>

namespace Ui {

class TTextButton : public TControl {
 public:
  TTextButton(TForm& Owner, const TBounds& Design, TAlign Align) : TControl(Owner, Design, Align) {}

  const std::wstring& Caption() const noexcept { return FCaption; }
  bool Marked() const noexcept { return FMarked; }
  // Each repaints this button only, and only when the value changes.
  void SetCaption(const std::wstring& Value);
  void SetMarked(bool Value);
  void Paint(HDC DC) override;

 private:
  void Repaint();

  std::wstring FCaption;
  bool FMarked = false;
  Win::FontHandle FFont;  // for the cell height it was made for
  int FFontCellHeight = 0;
};

}  // namespace Ui
