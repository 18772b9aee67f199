#include "app/MorvaneSession.h"

#include "app/DesktopKeysTexts.h"
#include "app/Texts.h"
#include "app/TrayNumber.h"
#include "app/main.h"
#include "desktops/HeldKeys.h"
#include "helpers/BarHome.h"
#include "helpers/Ovix.h"
#include "helpers/RelativePlace.h"
#include "resources/ResourceNames.h"
#include "settings/XMLIniFiles.h"
#include "system/IntegrityLevel.h"
#include "system/MonitorList.h"
#include "system/StartAtSignIn.h"
#include "system/StartupShortcut.h"
#include "ui/Application.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Posted to the session's window, once for any number of changes told together.
constexpr UINT ArrangeBarsMessage = WM_APP + 2;
// Device pixels, as the bars snap to the work area's edges.
constexpr int SnapDistance = 10;

// Each picture of the collection has the name of the resource it is decoded from.
Ui::TImageSource NamedAfterItsResource(const wchar_t* ResourceName, bool ShapeOfDarkParts = false) {
  return {ResourceName, ResourceName, ShapeOfDarkParts};
}

std::wstring SettingsFile() { return Ovix::UserDataPath + MorvaneTexts::SettingsFileName; }

TStartupShortcut SignInShortcut() {
  return TStartupShortcut::InStartupFolder(MorvaneTexts::StartupShortcutName, MorvaneTexts::ShortcutDescription);
}

}  // namespace

TMorvaneSession::TMorvaneSession(Ui::TApplication& Application, TLookReader ReadLook)
    : FApplication(Application),
      FWindow(Application, MorvaneTexts::SessionClassName),
      ImageCollection(Application.Instance(), {NamedAfterItsResource(MorvaneResources::BlueArrowLeft32),
                                               NamedAfterItsResource(MorvaneResources::BlueArrowRight32),
                                               NamedAfterItsResource(MorvaneResources::WindowAppBlank32, true)}),
      ApplicationEvents(Application),
      FSettings(SettingsFile()),
      FReadLook(ReadLook),
      DesktopSwitcher(Application, FWindow.Handle(), [this] { ShowDesktop(); }),
      FDesktopKeys(FWindow.Handle()) {
  const TLookFacts Facts = FReadLook();
  FTrayInk = DecideTrayInk(Facts);
  FLook = DecideLook(Facts);
  FWindow.OnMessage = [this](UINT Msg, WPARAM WParam, LPARAM LParam) { return HandleMessage(Msg, WParam, LParam); };
  DesktopSwitcher.OnLanded = [this] {
    for (Tmainform* Bar : FBars) Bar->SwitchLanded();
  };
  ApplicationEvents.OnActivate = [this] { ApplicationEventsActivate(); };
  ApplicationEvents.OnDeactivate = [this] { ApplicationEventsDeactivate(); };
  ApplicationEvents.OnSettingChange = [this](const std::wstring& Area) { ApplicationEventsSettingChange(Area); };
}

// The first bar goes last, with the icon.
TMorvaneSession::~TMorvaneSession() {
  std::vector<Tmainform*> Bars = FBars;
  std::reverse(Bars.begin(), Bars.end());
  for (Tmainform* Bar : Bars) FApplication.DestroyForm(*Bar);
}

// The bar is made last: its creation shows it, unless a full-screen program is in front.
void TMorvaneSession::Start() {
  RestoreSettings();
  if (FOptions[boDesktopKeys]) FDesktopKeys.Hold(true, DesktopKeyModifiers());
  WatchFullScreen(FOptions[boHideOverFullScreen]);
  FMonitors = ListMonitors();
  FApplication.CreateForm<Tmainform>(*this);
  SyncOtherBars();
}

bool TMorvaneSession::CoveredByFullScreen(HWND Bar) const {
  return FCovered && MonitorFromWindow(Bar, MONITOR_DEFAULTTONEAREST) == FCovered;
}

// The icon's messages come to the first bar, which is there as long as Morvane runs; it is
// there before the bar is shown, which it may keep hidden.
void TMorvaneSession::AddBar(Tmainform& Bar) {
  FBars.push_back(&Bar);
  if (FBars.size() != 1) return;
  TrayIcon.emplace(Bar.Handle(), TrayIconId, TrayCallbackMessage, FNotifyIconShell);
  TrayIcon->OnSelect = [this] { TrayIconSelect(); };
  TrayIcon->OnMenu = [this](POINT At) { FirstBar().PopupMenu(At); };
  // Explorer's new taskbar may have another DPI.
  TrayIcon->OnTaskbarCreated = [this] { ShowDesktop(); };
  // Without the icon a bar the user hid shows, and it hides again once the icon is there.
  TrayIcon->OnShownChange = [this] {
    if (!FOptions[boShowBar]) ShowBarChange();
  };
  ShowDesktop();
}

// The icon goes with the first bar's window, while that is still there to take it away.
void TMorvaneSession::RemoveBar(Tmainform& Bar) noexcept {
  if (IsFirstBar(Bar)) TrayIcon.reset();
  if (FActiveBar == &Bar) FActiveBar = nullptr;
  std::erase(FBars, &Bar);
}

std::optional<LRESULT> TMorvaneSession::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (const auto Answer = HandleSharedMessage(Msg, WParam, LParam)) return *Answer;
  if (Msg == WM_TIMER && DesktopSwitcher.HandleTimer(WParam)) return 0;
  // Asked to close, as every top-level window of the program is by a task list: Morvane closes.
  if (Msg == WM_CLOSE) {
    Close();
    return 0;
  }
  if (Msg == ArrangeBarsMessage) {
    FArrangePosted = false;
    ArrangeBars();
    return 0;
  }
  return std::nullopt;
}

std::optional<LRESULT> TMorvaneSession::HandleBarMessage(const Tmainform& Bar, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (TrayIcon && IsFirstBar(Bar))
    if (const auto Answer = TrayIcon->HandleMessage(Msg, WParam, LParam)) return *Answer;
  // Activated, a bar is the active window of an active Morvane.
  if (Msg == WM_ACTIVATE && LOWORD(WParam) != WA_INACTIVE && FActiveBar != &Bar) {
    FActiveBar = &Bar;
    ShowActiveBar();
  }
  return HandleSharedMessage(Msg, WParam, LParam);
}

// Every top-level window hears of a change of the displays; DPI changes come to each bar itself.
// The keys are held for the session's window, but a bar takes them as the same.
std::optional<LRESULT> TMorvaneSession::HandleSharedMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The bar's own held keys with a user's Alt and digit make a hotkey that nobody pressed.
  if (Msg == WM_HOTKEY)
    if (const auto Key = FDesktopKeys.KeyOf(WParam)) {
      if (!OwnKeysHeldAt(static_cast<DWORD>(GetMessageTime()))) DesktopKeyPress(Key->Desktop);
      return 0;
    }
  if (Msg == WM_DISPLAYCHANGE || (Msg == WM_SETTINGCHANGE && WParam == SPI_SETWORKAREA)) RequestArrange();
  if (FullScreenWatcher) return FullScreenWatcher->HandleMessage(Msg, WParam, LParam);
  return std::nullopt;
}

// The window taking over is in front already; while a box of Morvane's is, the bar it came from
// stays the active one.
void TMorvaneSession::ApplicationEventsActivate() {
  for (const Tmainform* Bar : FBars)
    if (Bar->Handle() == GetForegroundWindow()) FActiveBar = Bar;
  ShowActiveBar();
}

void TMorvaneSession::ShowActiveBar() {
  if (FBars.empty()) return;
  const Tmainform* Active = FActiveBar ? FActiveBar : FBars.front();
  for (Tmainform* Bar : FBars)
    if (Bar == Active)
      Bar->ApplicationEventsActivate();
    else
      Bar->ApplicationEventsDeactivate();
}

void TMorvaneSession::ApplicationEventsDeactivate() {
  for (Tmainform* Bar : FBars) Bar->ApplicationEventsDeactivate();
  // The program that took over may be a full-screen one.
  if (FullScreenWatcher) FullScreenWatcher->Check();
}

// The bar stores integers only, which no regional format touches; but the store is general and
// reads and writes every other value with the formats it holds, and the bar may run for weeks, so
// it is told when the user changes them.
void TMorvaneSession::ApplicationEventsSettingChange(const std::wstring& Area) {
  if (Area == MorvaneTexts::RegionalSettingsArea) XMLIniFiles::ReloadRegionalFormats();
  if (Area == MorvaneTexts::ColorSetArea) FollowSystemLook();
}

// Settings tells of one change several times over; deciding again costs a registry read.
void TMorvaneSession::FollowSystemLook() {
  const TLookFacts Facts = FReadLook();
  FTrayInk = DecideTrayInk(Facts);
  if (FOptions[boTrayNumber]) ShowDesktop();
  FLook = DecideLook(Facts);
  for (Tmainform* Bar : FBars) Bar->ShowLook(FLook);
}

void TMorvaneSession::RestoreSettings() {
  const TStoredSettings Stored = FSettings.Load();
  FOptions = Stored.Options;
  FStoredPosition = Stored.Position;
  // A file that hides the bar without the icon keeps the bar in sight.
  if (!FOptions[boTrayNumber]) FOptions.Set(boShowBar, true);
}

void TMorvaneSession::BarMenuPopup(TBarMenuState& State) {
  State.Options = FOptions;
  State.IconShown = IconShown();
  State.StartAtSignIn = SignInShortcut().PointsAt(RunningExePath());
  const TDesktopFacts& Facts = DesktopSwitcher.Facts();
  FMenuDesktops.clear();
  for (int I = 0; I < Facts.Count(); ++I) {
    State.Desktops.push_back(DesktopEntryText(Facts, I));
    FMenuDesktops.push_back(Facts.Desktops[static_cast<std::size_t>(I)].Id);
  }
  State.CurrentDesktop = static_cast<std::size_t>(Facts.Current);
  State.CanCloseDesktop = CanCloseDesktop(Facts);
  // Copied from named texts, which costs less code than moving them in.
  if (const auto Last = DesktopSwitcher.LastDesktop()) {
    const std::wstring Back = DesktopMenuText(Facts, *Last, MorvaneTexts::BackToDesktopItem);
    State.BackToDesktop.assign(Back);
  }
  const std::wstring KeysItem = DesktopKeysEntryText(DesktopKeyModifiers(), FDesktopKeys.Taken());
  State.DesktopKeysItem.assign(KeysItem);
}

void TMorvaneSession::BarMenuCommand(TBarCommand Command, HWND Owner) {
  if (const auto Option = CommandOption(Command)) {
    ChangeOption(*Option);
    return;
  }
  if (const auto Choice = CommandChoice(Command)) {
    SetOption(Choice->Option, Choice->Value);
    return;
  }
  if (const auto Desktop = CommandDesktop(Command)) {
    if (*Desktop < FMenuDesktops.size()) DesktopSwitcher.GoTo(FMenuDesktops[*Desktop]);
    return;
  }
  switch (Command) {
    case bcNewDesktop:
      DesktopSwitcher.NewDesktop();
      break;
    case bcCloseDesktop:
      DesktopSwitcher.CloseDesktop();
      break;
    case bcBackToDesktop:
      DesktopSwitcher.GoToPlace(std::nullopt, 0);
      break;
    case bcStartAtSignIn:
      ToggleStartAtSignIn(Owner);
      break;
    case bcClose:
      Close();
      break;
    default:
      break;
  }
}

void TMorvaneSession::Close() { FirstBar().Close(); }

void TMorvaneSession::SavePlaces() {
  for (const Tmainform* Bar : FBars) SavePlace(*Bar);
}

void TMorvaneSession::SavePlace(const Tmainform& Bar) {
  const auto Place = Bar.PlaceToSave();
  if (!Place) return;
  if (IsFirstBar(Bar))
    FSettings.SavePosition(Place->x, Place->y);
  else
    FSettings.SavePosition(MorvaneTexts::MonitorsSection + Bar.MonitorKey(), Place->x, Place->y);
}

void TMorvaneSession::ModalLoopEnded() {
  if (std::exchange(FArrangeWaiting, false)) RequestArrange();
}

void TMorvaneSession::RequestArrange() {
  if (!FArrangePosted) FArrangePosted = PostMessageW(FWindow.Handle(), ArrangeBarsMessage, 0, 0) != FALSE;
}

// Between two layouts the system can list no monitor: the bars then stay as they are. A bar in
// a menu, a drag or a box is left until that is over, as it may go. The notification icon is
// drawn again, as the taskbar may have another DPI now.
void TMorvaneSession::ArrangeBars() {
  for (const Tmainform* Bar : FBars)
    if (Bar->InModalLoop()) {
      FArrangeWaiting = true;
      return;
    }
  std::vector<Ovix::TMonitorFacts> Now = ListMonitors();
  if (Now.empty()) return;
  for (Tmainform* Bar : FBars) Bar->FollowMonitors(FMonitors, Now);
  FMonitors = std::move(Now);
  SyncOtherBars();
  ShowDesktop();
}

// A monitor's bar first stands where the first stands on its own, unless the user gave it a
// place there before.
void TMorvaneSession::SyncOtherBars() {
  const bool Wanted = FOptions[boBarOnEveryMonitor] && BarShown();
  const std::vector<Tmainform*> Others(FBars.begin() + 1, FBars.end());
  for (Tmainform* Bar : Others)
    if (!Wanted || !Ovix::FindMonitor(Bar->MonitorKey(), FMonitors)) {
      SavePlace(*Bar);
      FApplication.DestroyForm(*Bar);
    }
  if (!Wanted) return;
  const Tmainform& First = FirstBar();
  const RECT FirstPlace = First.FullLookRect();
  const Ovix::TMonitorFacts* FirstOn = Ovix::NearestMonitor(FirstPlace, FMonitors);
  const Ovix::TMonitorFacts* FirstHome = Ovix::FindMonitor(First.HomeKey(), FMonitors);
  if (!FirstOn) return;
  for (const Ovix::TMonitorFacts& Monitor : FMonitors) {
    if (&Monitor == FirstHome || HasBarFor(Monitor.Key)) continue;
    TOtherBar Other{Monitor.Key, Ovix::PlaceRelative(FirstPlace, {FirstOn->WorkArea, FirstOn->Dpi},
                                                     {Monitor.WorkArea, Monitor.Dpi}, SnapDistance)};
    const TBarPosition Stored = FSettings.LoadPosition(MorvaneTexts::MonitorsSection + Monitor.Key);
    if (Stored.Left && Stored.Top) {
      OffsetRect(&Other.Place, *Stored.Left - Other.Place.left, *Stored.Top - Other.Place.top);
      Other.OwnPlace = true;
    }
    FApplication.CreateForm<Tmainform>(*this, &Other);
  }
}

bool TMorvaneSession::HasBarFor(const std::wstring& MonitorKey) const {
  return std::any_of(FBars.begin() + 1, FBars.end(),
                     [&](const Tmainform* Bar) { return Bar->MonitorKey() == MonitorKey; });
}

void TMorvaneSession::FullScreenWatcherChange(HMONITOR Covered) {
  FCovered = Covered;
  for (Tmainform* Bar : FBars) Bar->FullScreenWatcherChange(CoveredByFullScreen(Bar->Handle()));
}

void TMorvaneSession::TrayIconSelect() {
  HideToolTips();
  DesktopSwitcher.OpenTaskView(FirstBar().Handle());
}

// A file that cannot be saved keeps the choice for this run only.
void TMorvaneSession::ChangeOption(TBarOption Option) { SetOption(Option, !FOptions[Option]); }

void TMorvaneSession::SetOption(TBarOption Option, int Value) {
  if (!OptionAvailable(Option, IconShown())) return;
  FOptions.Set(Option, Value);
  FSettings.SaveOption(Option, Value);
  if (BarOptionRows[Option].ChangesTheBar) OptionChange(Option);
}

// What the program does at once for the rows that say a change does more.
void TMorvaneSession::OptionChange(TBarOption Option) {
  switch (Option) {
    case boHideOverFullScreen:
      WatchFullScreen(FOptions[boHideOverFullScreen]);
      break;
    case boCompactAlpha:
      for (Tmainform* Bar : FBars) Bar->CompactAlphaChange();
      break;
    case boTrayNumber:
      TrayNumberChange();
      break;
    case boShowBar:
      ShowBarChange();
      break;
    case boDesktopKeys:
    case boDesktopKeyModifiers:
      DesktopKeysChange();
      break;
    case boBarOnEveryMonitor:
      RequestArrange();
      break;
    default:
      ShowDesktop();
      break;
  }
}

// The icon gone, a hidden bar comes back, so the program stays in reach.
void TMorvaneSession::TrayNumberChange() {
  if (FOptions[boTrayNumber])
    ShowDesktop();
  else if (TrayIcon)
    TrayIcon->Hide();
  if (IconShown() || FOptions[boShowBar]) return;
  FOptions.Set(boShowBar, true);
  FSettings.SaveOption(boShowBar, true);
  ShowBarChange();
}

void TMorvaneSession::ShowBarChange() {
  for (Tmainform* Bar : FBars) Bar->ShowBarChange();
  RequestArrange();
}

void TMorvaneSession::DesktopKeysChange() {
  FDesktopKeys.Hold(FOptions[boDesktopKeys], DesktopKeyModifiers());
  const std::wstring Taken = TakenKeysMessageText(DesktopKeyModifiers(), FDesktopKeys.Taken());
  if (!Taken.empty()) MessageBoxW(FirstBar().Handle(), Taken.c_str(), MorvaneTexts::Title, MB_OK | MB_ICONINFORMATION);
}

// The system drops the steps of a program behind a window of a higher integrity level; one that
// has just been given a hotkey may take the foreground, and hands it on once the way has landed.
void TMorvaneSession::DesktopKeyPress(int Desktop) {
  HideToolTips();
  Tmainform& Bar = FirstBar();
  if (FrontIsAboveUs(ReadFrontIntegrity(GetForegroundWindow()))) SetForegroundWindow(Bar.Handle());
  Bar.SwitchStarting();
  DesktopSwitcher.GoToPlace(Desktop == BackToLastDesktop ? std::nullopt : std::optional<int>(Desktop),
                            DesktopKeyModifiers());
}

void TMorvaneSession::ShowDesktop() {
  const TDesktopFacts& Facts = DesktopSwitcher.Facts();
  for (Tmainform* Bar : FBars) Bar->ShowDesktop(Facts);
  if (TrayIcon && FOptions[boTrayNumber])
    TrayIcon->Show(TrayNumberPicture(FApplication.Instance(), Facts, FTrayInk.Value(), NotifyIconSize()),
                   TrayNumberTip(Facts));
}

void TMorvaneSession::HideToolTips() {
  for (Tmainform* Bar : FBars) Bar->HideToolTips();
}

// Checked means a shortcut to this very copy; one to another copy is pointed here instead.
void TMorvaneSession::ToggleStartAtSignIn(HWND Owner) {
  TSystemMessageBoxes Boxes(MorvaneTexts::Title);
  ::ToggleStartAtSignIn(Owner, SignInShortcut(), RunningExePath(), TemporaryFolderForms(), Boxes,
                        {MorvaneTexts::ShortcutFailedText, MorvaneTexts::TemporaryFolderText});
}

// Turned off, every bar hidden for a full-screen program shows again.
void TMorvaneSession::WatchFullScreen(bool On) {
  if (!On) {
    FullScreenWatcher.reset();
    FullScreenWatcherChange(nullptr);
    return;
  }
  if (!FullScreenWatcher)
    FullScreenWatcher.emplace(FApplication, FWindow.Handle(),
                              [this](HMONITOR Covered) { FullScreenWatcherChange(Covered); });
  FullScreenWatcher->Check();
}
