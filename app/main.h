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
#include "helpers/BarHome.h"
#include "ui/Form.h"
#include "ui/ToolBarAccessibility.h"
#include "ui/ToolTips.h"
#include "ui/VirtualImage.h"

#include <optional>
#include <string>
#include <vector>

class TMorvaneSession;
struct TDesktopFacts;

// A bar of another monitor than the first bar's: the monitor's key and where the bar goes there
// (in its full look), and whether that is a place the user gave it.
struct TOtherBar {
  std::wstring MonitorKey;
  RECT Place{};
  bool OwnPlace = false;
};

class Tmainform : public Ui::TForm {
 public:
  // Without Other, the first bar, at the settings' Window.
  Tmainform(Ui::TApplication& Application, TMorvaneSession& Session, const TOtherBar* Other = nullptr);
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
  // In a menu, a drag or a box of its own: its code is on the stack, so it must not go now.
  bool InModalLoop() const noexcept { return FKeyboard.InModalLoop() || !IsWindowEnabled(Handle()); }

  // The monitor whose bar this is; empty for the first bar.
  const std::wstring& MonitorKey() const noexcept { return FMonitorKey; }
  // The monitor the user left the bar on.
  const std::wstring& HomeKey() const noexcept { return FHome.MonitorKey; }
  // The window rectangle as it is in the full look, with the caption.
  RECT FullLookRect() const;
  // The monitors changed from Old to New: the bar goes where its home tells.
  void FollowMonitors(const std::vector<Ovix::TMonitorFacts>& Old, const std::vector<Ovix::TMonitorFacts>& New);
  // Where the settings keep the bar: as the user left it, never where a missing monitor pushed
  // it; nothing for a bar of another monitor that only follows the first.
  std::optional<POINT> PlaceToSave() const;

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
  // A bar of another monitor shows at once, in the look the first has, without the foreground.
  void ShowOtherBar();
  // The user left the bar where it is: its new home.
  void Settle();
  // The full look's top-left corner at Place's, kept inside WorkArea.
  void MoveFullLookTo(const RECT& Place, const RECT& WorkArea);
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
  std::wstring FMonitorKey;
  RECT FStartPlace{};
  Ovix::TBarHome FHome;
  // Pushed off its home by a missing monitor.
  bool FAway = false;
  bool FOwnPlace = false;
};
