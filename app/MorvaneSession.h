// What Morvane has once per logon session: the settings and options, the desktops' facts and
// their watch, the ways, the keys, the notification icon, the full-screen watch, sign-in and the
// menu's commands; and the bars it makes, keeps and ends. A bar asks it for all of these, and a
// command from any bar does what it does from the first.
#pragma once

#include "app/BarLook.h"
#include "app/BarMenu.h"
#include "app/BarOptions.h"
#include "app/BarSettings.h"
#include "desktops/DesktopKeys.h"
#include "desktops/DesktopSwitcher.h"
#include "helpers/MonitorFacts.h"
#include "system/FullScreenWatcher.h"
#include "system/NotifyIcon.h"
#include "ui/ApplicationEvents.h"
#include "ui/ImageCollection.h"
#include "ui/MessageWindow.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace Ui {
class TApplication;
}
class Tmainform;

class TMorvaneSession {
 public:
  // ReadLook tells which look the user chose.
  explicit TMorvaneSession(Ui::TApplication& Application, TLookReader ReadLook = ReadSystemLookFacts);
  TMorvaneSession(const TMorvaneSession&) = delete;
  TMorvaneSession& operator=(const TMorvaneSession&) = delete;
  // The bars go first, as they use what the session holds.
  ~TMorvaneSession();

  // Reads the settings, takes the keys, starts the watches and makes the first bar, the
  // application's main form: its close ends the message loop.
  void Start();

  Ui::TApplication& Application() const noexcept { return FApplication; }
  Ui::TImageCollection& Pictures() noexcept { return ImageCollection; }
  const TBarOptions& Options() const noexcept { return FOptions; }
  // Whether the bars' windows are to show, full-screen programs aside.
  bool BarShown() const noexcept { return ::BarShown(FOptions, IconShown()); }
  TDesktopSwitcher& Switcher() noexcept { return DesktopSwitcher; }
  TBarLook Look() const noexcept { return FLook; }
  // Where the settings file has the first bar.
  const TBarPosition& StoredPosition() const noexcept { return FStoredPosition; }
  const std::wstring& SettingsFileName() const noexcept { return FSettings.FileName(); }
  // The bar that the settings' Window describes; the session always has it once started.
  Tmainform& FirstBar() const noexcept { return *FBars.front(); }
  bool IsFirstBar(const Tmainform& Bar) const noexcept { return !FBars.empty() && FBars.front() == &Bar; }
  // The monitors as the bars were last placed on them.
  const std::vector<Ovix::TMonitorFacts>& Monitors() const noexcept { return FMonitors; }
  // Whether a full-screen program in front covers the monitor Bar is on.
  bool CoveredByFullScreen(HWND Bar) const;

  // Each bar tells of itself as it is made and as it goes.
  void AddBar(Tmainform& Bar);
  void RemoveBar(Tmainform& Bar) noexcept;

  // The messages a bar hears for the whole program; nothing for the others.
  std::optional<LRESULT> HandleBarMessage(const Tmainform& Bar, UINT Msg, WPARAM WParam, LPARAM LParam);
  void BarMenuPopup(TBarMenuState& State);
  // A menu command of the program's; Owner is the bar it was chosen on.
  void BarMenuCommand(TBarCommand Command, HWND Owner);
  // The look the system's colours and app mode call for, on every bar at once.
  void FollowSystemLook();
  // Closes Morvane and all its bars, each bar's place saved.
  void Close();
  // A bar's menu, drag or box is over: the bars are arranged now if they waited for it.
  void ModalLoopEnded();
  // At the close of the first bar: the place of each bar.
  void SavePlaces();

 private:
  std::optional<LRESULT> HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
  // What the session's window and every bar take alike.
  std::optional<LRESULT> HandleSharedMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
  bool IconShown() const noexcept { return TrayIcon && TrayIcon->Shown(); }
  void ApplicationEventsActivate();
  void ApplicationEventsDeactivate();
  // The active bar in the full look, every other bar compact.
  void ShowActiveBar();
  void ApplicationEventsSettingChange(const std::wstring& Area);
  void FullScreenWatcherChange(HMONITOR Covered);
  void TrayIconSelect();

  // The options, read at the start; an option is saved as soon as it changes.
  void RestoreSettings();
  void ChangeOption(TBarOption Option);
  void SetOption(TBarOption Option, int Value);
  void ToggleStartAtSignIn(HWND Owner);
  // What the program does at once when an option changes, for the rows that say so.
  void OptionChange(TBarOption Option);
  void TrayNumberChange();
  void ShowBarChange();
  // Holds the number keys with the modifiers chosen while the option is on, and says which keys
  // another program has.
  void DesktopKeysChange();
  UINT DesktopKeyModifiers() const noexcept { return DesktopKeyModifiersOf(FOptions.Value(boDesktopKeyModifiers)); }
  // Desktop from 0, or BackToLastDesktop.
  void DesktopKeyPress(int Desktop);
  // Watches for full-screen programs while the option is on; turned off, the bars show again.
  void WatchFullScreen(bool On);
  // What the bars and the notification icon tell of the desktops.
  void ShowDesktop();
  void HideToolTips();
  // Once the message at hand is over, as a bar may go: the bars where the monitors and the
  // options want them.
  void RequestArrange();
  void ArrangeBars();
  // With the option on and the bar shown, one bar for each monitor; none besides the first
  // otherwise.
  void SyncOtherBars();
  bool HasBarFor(const std::wstring& MonitorKey) const;
  void SavePlace(const Tmainform& Bar);

  Ui::TApplication& FApplication;
  // The home of the keys' and the ways' messages, whatever bars there are.
  Ui::TMessageWindow FWindow;
  Ui::TImageCollection ImageCollection;
  Ui::TApplicationEvents ApplicationEvents;
  TBarSettings FSettings;
  TBarOptions FOptions;
  TBarPosition FStoredPosition;
  // The desktops as "Go to desktop" listed them when the menu opened, for the entry chosen.
  std::vector<GUID> FMenuDesktops;
  TLookReader FReadLook;
  TBarLook FLook = blLight;
  Ui::TColor FTrayInk = Ui::TColor::Fixed(RGB(255, 255, 255));
  TSystemNotifyIconShell FNotifyIconShell;
  // Made with the first bar, whose window has its messages.
  std::optional<TNotifyIcon> TrayIcon;
  std::optional<TFullScreenWatcher> FullScreenWatcher;
  HMONITOR FCovered = nullptr;
  TDesktopSwitcher DesktopSwitcher;
  TDesktopKeys FDesktopKeys;
  // The first is the application's main form.
  std::vector<Tmainform*> FBars;
  // The bar the user last came to: while Morvane is active, it alone has the full look.
  const Tmainform* FActiveBar = nullptr;
  std::vector<Ovix::TMonitorFacts> FMonitors;
  bool FArrangePosted = false;
  bool FArrangeWaiting = false;
};
