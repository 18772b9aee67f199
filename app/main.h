// The toolbar window: three picture buttons that switch virtual desktops and open Task View,
// a full look while the program is active and a compact, half-transparent one otherwise.
#pragma once

#include "app/BarLook.h"
#include "app/BarMenu.h"
#include "app/BarOptions.h"
#include "app/BarSettings.h"
#include "app/BarWheel.h"
#include "app/DesktopRow.h"
#include "desktops/DesktopKeys.h"
#include "desktops/DesktopSwitcher.h"
#include "desktops/KeyboardHandOff.h"
#include "system/FullScreenWatcher.h"
#include "system/NotifyIcon.h"
#include "ui/ApplicationEvents.h"
#include "ui/Form.h"
#include "ui/ImageCollection.h"
#include "ui/ToolBarAccessibility.h"
#include "ui/ToolTips.h"
#include "ui/VirtualImage.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Tmainform : public Ui::TForm {
 public:
  // ReadLook tells the bar which look the user chose.
  explicit Tmainform(Ui::TApplication& Application, TLookReader ReadLook = ReadSystemLookFacts);
  ~Tmainform() override;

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
  void ApplicationEventsActivate();
  void ApplicationEventsDeactivate();
  void ApplicationEventsSettingChange(const std::wstring& Area);
  void BarMenuPopup(TBarMenuState& State);
  void BarMenuCommand(TBarCommand Command);
  void FullScreenWatcherChange(bool FullScreen);
  void TrayIconSelect();

  // The position and the options, read at creation; the position is saved at the close, an
  // option as soon as it changes.
  void RestoreSettings();
  void ChangeOption(TBarOption Option);
  void SetOption(TBarOption Option, int Value);
  void ToggleStartAtSignIn();
  // What the bar does at once when an option changes, for the rows that say so.
  void HideOverFullScreenChange();
  void ShowDesktopNumberChange();
  void TrayNumberChange();
  void ShowBarChange();
  void CompactAlphaChange();
  // Holds the number keys with the modifiers chosen while the option is on, and says which keys
  // another program has.
  void DesktopKeysChange();
  UINT DesktopKeyModifiers() const noexcept { return DesktopKeyModifiersOf(FOptions.Value(boDesktopKeyModifiers)); }
  // Desktop from 0, or BackToLastDesktop.
  void DesktopKeyPress(int Desktop);
  // Watches for full-screen programs while the option is on; turned off, the bar shows again.
  void WatchFullScreen(bool On);
  // One switch for a wheel report that completes a notch over the bar.
  void MouseWheelTurn(bool Horizontal, int Delta);
  // Back where it was, topmost, without taking the foreground.
  void ShowAgain();
  // What the bar tells of the desktops: the Task View button's second tooltip line, the
  // accessible value and, with the options, the number in its picture, the row of desktop
  // buttons and the icon in the notification area; nothing while unknown.
  void ShowDesktop();

  // The look the system's colours and app mode call for, applied and painted at once.
  void FollowSystemLook();

  void UpdateFrameState(bool Active);
  // SM_CYCAPTION for the DPI the window has now.
  int CaptionHeight() const;

  Ui::TImageCollection ImageCollection;
  Ui::TVirtualImage VirtualImage1;
  Ui::TVirtualImage VirtualImage2;
  Ui::TVirtualImage VirtualImage3;
  Ui::TApplicationEvents ApplicationEvents;
  // After the buttons they describe, so they are made after them and gone before them.
  Ui::TToolTips ToolTips;
  Ui::TToolBarAccessibility Accessibility;
  TDesktopRow DesktopRow;
  TBarMenu BarMenu;
  TSystemNotifyIconShell FNotifyIconShell;
  TNotifyIcon TrayIcon;
  std::optional<TFullScreenWatcher> FullScreenWatcher;
  TDesktopSwitcher DesktopSwitcher;

  TBarSettings FSettings;
  TBarOptions FOptions;
  // For each option whose row says a change does more, what it does.
  std::array<std::function<void()>, BarOptionCount> FOptionChanges;
  TBarWheel FWheel;
  bool FHiddenForFullScreen = false;
  // The desktops as "Go to desktop" listed them when the menu opened, for the entry chosen.
  std::vector<GUID> FMenuDesktops;
  TLookReader FReadLook;
  bool FDarkCaption = false;
  Ui::TColor FTrayInk = Ui::TColor::Fixed(RGB(255, 255, 255));
  TKeyboardHandOff FKeyboard;
  TDesktopKeys FDesktopKeys;
};
