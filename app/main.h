// The toolbar window: three picture buttons that switch virtual desktops and open Task View,
// a full look while the program is active and a compact, half-transparent one otherwise. Each
// bar has its own buttons, row, look, tooltips, accessible object, place and hidden state; what
// the program has once it asks of the session.
#pragma once

#include "app/BarLook.h"
#include "app/BarMenu.h"
#include "app/BarWheel.h"
#include "app/DesktopRow.h"
#include "desktops/KeyboardHandOff.h"
#include "ui/Form.h"
#include "ui/ToolBarAccessibility.h"
#include "ui/ToolTips.h"
#include "ui/VirtualImage.h"

class TMorvaneSession;
struct TDesktopFacts;

class Tmainform : public Ui::TForm {
 public:
  Tmainform(Ui::TApplication& Application, TMorvaneSession& Session);
  ~Tmainform() override;

  // What the session tells every bar.
  void ApplicationEventsActivate();
  void ApplicationEventsDeactivate();
  // Whether a full-screen program covers the bar's monitor now.
  void FullScreenWatcherChange(bool FullScreen);
  void ShowBarChange();
  void CompactAlphaChange();
  void ShowLook(TBarLook Look);
  // The Task View button's second tooltip line, the accessible value and, with the options, the
  // number in its picture and the row of desktop buttons; nothing while unknown.
  void ShowDesktop(const TDesktopFacts& Facts);
  void HideToolTips() { ToolTips.Hide(); }
  // A command that goes to another desktop starts from this bar, or has landed.
  void SwitchStarting();
  void SwitchLanded() { FKeyboard.SwitchLanded(); }
  void PopupMenu(POINT At) { BarMenu.Popup(At); }

 protected:
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  void FormCreate();
  void FormShow();
  void FormCloseQuery(bool& CanClose);
  void VirtualImage1Click();
  void VirtualImage2Click();
  void VirtualImage3Click();
  void VirtualImageMouseMove(Ui::TControl& Sender, UINT Shift, int X, int Y);
  void FormMouseLeave();
  void BarMenuCommand(TBarCommand Command);

  // The look and the place, at creation; the place is saved at the close.
  void RestoreSettings();
  // One switch for a wheel report that completes a notch over the bar.
  void MouseWheelTurn(bool Horizontal, int Delta);
  // Back where it was, topmost, without taking the foreground.
  void ShowAgain();
  void UpdateFrameState(bool Active);
  // SM_CYCAPTION for the DPI the window has now.
  int CaptionHeight() const;

  TMorvaneSession& FSession;
  Ui::TVirtualImage VirtualImage1;
  Ui::TVirtualImage VirtualImage2;
  Ui::TVirtualImage VirtualImage3;
  // After the buttons they describe, so they are made after them and gone before them.
  Ui::TToolTips ToolTips;
  Ui::TToolBarAccessibility Accessibility;
  TKeyboardHandOff FKeyboard;
  TDesktopRow DesktopRow;
  TBarMenu BarMenu;
  TBarWheel FWheel;
  bool FHiddenForFullScreen = false;
  bool FDarkCaption = false;
};
