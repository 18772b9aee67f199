// A common-controls tooltip with one tool for each of a form's controls. The window and the
// library behind it are made when the pointer first rests on the form, so a start that is
// never hovered does not pay for them, and loading the library never holds up a moving pointer.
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
  // Takes the tool added last away, before its control goes.
  void RemoveLast();
  // Changes the text of a control's tool, also while its tip shows. A text of two lines,
  // "First\r\nSecond", shows as two; lines break nowhere else.
  void SetText(const TControl& Control, std::wstring Text);

  // The form passes each WM_MOUSEMOVE and WM_MOUSEHOVER here. Until the pointer first rests
  // on the form for the system's hover delay there is no tooltip; then it is made, shows the
  // tip under the pointer, and watches the form's mouse messages itself.
  void MouseMove();
  void MouseHover(WPARAM WParam, LPARAM LParam);
  // Moves each tool onto its control's rectangle, after the form has arranged its controls.
  void Realign();
  // Takes down a tip that is showing, as when a command starts.
  void Hide();

  // Null until the pointer first rests on the form.
  HWND Handle() const noexcept { return FWindow.Get(); }

 private:
  struct TTool {
    const TControl* Control;
    std::wstring Text;
  };
  void Create();
  void AddTool(TTool& Tool);

  TForm& FOwner;
  std::vector<TTool> FTools;
  Win::WindowHandle FWindow;
};

}  // namespace Ui
