// A common-controls tooltip with one tool for each of a form's controls. The window and the
// library behind it are made at the first movement of the pointer over the form, so a start
// that is never hovered does not pay for them.
#pragma once

#include "common/WinHandle.h"

#include <string>
#include <vector>

namespace Ui {

class TForm;
class TControl;

class TToolTips {
 public:
  explicit TToolTips(TForm& Owner) noexcept : FOwner(Owner) {}
  TToolTips(const TToolTips&) = delete;
  TToolTips& operator=(const TToolTips&) = delete;

  void Add(const TControl& Control, std::wstring Text);

  // The form passes each WM_MOUSEMOVE here before handling it: the first one makes the tooltip
  // and hands it this movement; it watches the later ones itself.
  void MouseMove(WPARAM WParam, LPARAM LParam);
  // Moves each tool onto its control's rectangle, after the form has arranged its controls.
  void Realign();
  // Takes down a tip that is showing, as when a command starts.
  void Hide();

  // Null until the first movement.
  HWND Handle() const noexcept { return FWindow.Get(); }

 private:
  struct TTool {
    const TControl* Control;
    std::wstring Text;
  };
  void Create();

  TForm& FOwner;
  std::vector<TTool> FTools;
  Win::WindowHandle FWindow;
};

}  // namespace Ui
