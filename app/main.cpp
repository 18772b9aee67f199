#include "app/main.h"

#include "app/AboutBox.h"
#include "app/DesktopKeysTexts.h"
#include "app/Texts.h"
#include "app/TrayNumber.h"
#include "common/DecimalText.h"
#include "desktops/HeldKeys.h"
#include "helpers/Ovix.h"
#include "resources/ResourceNames.h"
#include "settings/XMLIniFiles.h"
#include "system/DarkCaption.h"
#include "system/IntegrityLevel.h"
#include "system/StartAtSignIn.h"
#include "system/StartupShortcut.h"
#include "ui/Application.h"
#include "ui/Dpi.h"

#include <string>
#include <utility>

namespace {

// Applies a changed frame while keeping place, size and z-order (0x37), and also shows the
// window when the caption goes (0x77).
constexpr UINT FrameChangeFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
constexpr UINT FrameChangeShowFlags = FrameChangeFlags | SWP_SHOWWINDOW;

// The bar's client width at 96 DPI without the row of desktop buttons.
constexpr int PlainClientWidth = 194;

Ui::TFormParams MainFormParams() {
  return {.Caption = MorvaneTexts::Title,
          .ClassName = MorvaneTexts::FormClassName,
          .ClientWidth = PlainClientWidth,
          .ClientHeight = 47,
          .Style = WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
          .ExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT,
          .AlphaBlendValue = 128,
          .ScreenSnap = true,
          .SnapBuffer = 10};
}

// Each picture of the collection has the name of the resource it is decoded from.
Ui::TImageSource NamedAfterItsResource(const wchar_t* ResourceName, bool ShapeOfDarkParts = false) {
  return {ResourceName, ResourceName, ShapeOfDarkParts};
}

std::wstring SettingsFile() { return Ovix::UserDataPath + MorvaneTexts::SettingsFileName; }

TStartupShortcut SignInShortcut() {
  return TStartupShortcut::InStartupFolder(MorvaneTexts::StartupShortcutName, MorvaneTexts::ShortcutDescription);
}

}  // namespace

Tmainform::Tmainform(Ui::TApplication& Application, TLookReader ReadLook)
    : TForm(Application, MainFormParams()),
      ImageCollection(Application.Instance(), {NamedAfterItsResource(MorvaneResources::BlueArrowLeft32),
                                               NamedAfterItsResource(MorvaneResources::BlueArrowRight32),
                                               NamedAfterItsResource(MorvaneResources::WindowAppBlank32, true)}),
      VirtualImage1(*this, {0, 0, 64, 47}, Ui::alLeft, ImageCollection, 0),
      VirtualImage2(*this, {64, 0, 64, 47}, Ui::alLeft, ImageCollection, 1),
      VirtualImage3(*this, {130, 0, 64, 47}, Ui::alRight, ImageCollection, 2),
      ApplicationEvents(Application),
      ToolTips(*this),
      Accessibility(*this, MorvaneTexts::Title, MorvaneTexts::ButtonAction),
      DesktopRow({*this, PlainClientWidth, ToolTips, Accessibility, DesktopSwitcher, FKeyboard}),
      BarMenu(Handle()),
      TrayIcon(Handle(), TrayIconId, TrayCallbackMessage, FNotifyIconShell),
      DesktopSwitcher(Application, Handle(), [this] { ShowDesktop(); }),
      FSettings(SettingsFile()),
      FReadLook(ReadLook),
      FKeyboard(Handle()),
      FDesktopKeys(Handle()) {
  FollowSystemLook();
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnCloseQuery = [this](bool& CanClose) { FormCloseQuery(CanClose); };
  OnMouseLeave = [this] { FormMouseLeave(); };
  DesktopSwitcher.OnLanded = [this] { FKeyboard.SwitchLanded(); };
  FOptionChanges[boHideOverFullScreen] = [this] { HideOverFullScreenChange(); };
  const auto ShowDesktopAgain = [this] { ShowDesktop(); };
  FOptionChanges[boShowDesktopNumber] = ShowDesktopAgain;
  FOptionChanges[boDesktopButtons] = ShowDesktopAgain;
  FOptionChanges[boCompactAlpha] = [this] { CompactAlphaChange(); };
  FOptionChanges[boTrayNumber] = [this] { TrayNumberChange(); };
  FOptionChanges[boShowBar] = [this] { ShowBarChange(); };
  FOptionChanges[boDesktopKeys] = [this] { DesktopKeysChange(); };
  FOptionChanges[boDesktopKeyModifiers] = [this] { DesktopKeysChange(); };
  VirtualImage1.OnClick = [this] { VirtualImage1Click(); };
  VirtualImage2.OnClick = [this] { VirtualImage2Click(); };
  VirtualImage3.OnClick = [this] { VirtualImage3Click(); };
  for (Ui::TVirtualImage* Image : {&VirtualImage1, &VirtualImage2, &VirtualImage3})
    Image->OnMouseMove = [this](Ui::TControl& Sender, UINT Shift, int X, int Y) {
      VirtualImageMouseMove(Sender, Shift, X, Y);
    };
  ApplicationEvents.OnActivate = [this] { ApplicationEventsActivate(); };
  ApplicationEvents.OnDeactivate = [this] { ApplicationEventsDeactivate(); };
  ApplicationEvents.OnSettingChange = [this](const std::wstring& Area) { ApplicationEventsSettingChange(Area); };
  ToolTips.Add(VirtualImage1, MorvaneTexts::PreviousDesktopTip);
  ToolTips.Add(VirtualImage2, MorvaneTexts::NextDesktopTip);
  ToolTips.Add(VirtualImage3, MorvaneTexts::TaskViewTip);
  Accessibility.Add(VirtualImage1, MorvaneTexts::PreviousDesktopName, MorvaneTexts::PreviousDesktopShortcut);
  Accessibility.Add(VirtualImage2, MorvaneTexts::NextDesktopName, MorvaneTexts::NextDesktopShortcut);
  Accessibility.Add(VirtualImage3, MorvaneTexts::TaskViewName, MorvaneTexts::TaskViewShortcut);
  BarMenu.OnPopup = [this](TBarMenuState& State) { BarMenuPopup(State); };
  BarMenu.OnCommand = [this](TBarCommand Command) { BarMenuCommand(Command); };
  TrayIcon.OnSelect = [this] { TrayIconSelect(); };
  TrayIcon.OnMenu = [this](POINT At) { BarMenu.Popup(At); };
  // Explorer's new taskbar may have another DPI.
  TrayIcon.OnTaskbarCreated = [this] { ShowDesktop(); };
  // Without the icon a bar the user hid shows, and it hides again once the icon is there.
  TrayIcon.OnShownChange = [this] {
    if (!FOptions[boShowBar]) ShowBarChange();
  };
}

Tmainform::~Tmainform() = default;

// The tooltips see the mouse after the form has, and take the buttons' rectangles once the
// form has arranged them.
LRESULT Tmainform::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  FKeyboard.SeeMessage(Msg);
  if (const auto Answer = Accessibility.HandleMessage(Msg, WParam, LParam)) return *Answer;
  if (const auto Answer = BarMenu.HandleMessage(Msg, WParam, LParam)) return *Answer;
  if (const auto Answer = TrayIcon.HandleMessage(Msg, WParam, LParam)) return *Answer;
  if (FullScreenWatcher) {
    if (const auto Answer = FullScreenWatcher->HandleMessage(Msg, WParam, LParam)) return *Answer;
  }
  if (Msg == WM_TIMER && DesktopSwitcher.HandleTimer(WParam)) return 0;
  // The bar's own held keys with a user's Alt and digit make a hotkey that nobody pressed.
  if (Msg == WM_HOTKEY)
    if (const auto Key = FDesktopKeys.KeyOf(WParam)) {
      if (!OwnKeysHeldAt(static_cast<DWORD>(GetMessageTime()))) DesktopKeyPress(Key->Desktop);
      return 0;
    }
  // A way from desktop to desktop holds no key between its steps: it simply ends.
  if (Msg == WM_CLOSE || Msg == WM_QUERYENDSESSION || Msg == WM_ENDSESSION) DesktopSwitcher.Stop();
  if (Msg == WM_SYSCOLORCHANGE) FollowSystemLook();
  if ((Msg == WM_MOUSEWHEEL || Msg == WM_MOUSEHWHEEL) && FOptions[boMouseWheel]) {
    MouseWheelTurn(Msg == WM_MOUSEHWHEEL, GET_WHEEL_DELTA_WPARAM(WParam));
    return 0;
  }
  const LRESULT Result = TForm::HandleMessage(Msg, WParam, LParam);
  if (Msg == WM_MOUSEMOVE) ToolTips.MouseMove();
  if (Msg == WM_MOUSEHOVER) ToolTips.MouseHover(WParam, LParam);
  if (Msg == WM_SIZE || Msg == WM_DPICHANGED) ToolTips.Realign();
  return Result;
}

// Runs once, with the window built but still hidden; the last step shows and activates it,
// unless a full-screen program is in front already: then the bar first shows when it is gone.
// A bar the user hid stays hidden, the program in the notification area alone.
void Tmainform::FormCreate() {
  RestoreSettings();
  if (FOptions[boDesktopKeys]) FDesktopKeys.Hold(true, DesktopKeyModifiers());
  Ovix::EnsureWindowOnScreen(Handle());
  WatchFullScreen(FOptions[boHideOverFullScreen]);
  if (!BarShown(FOptions, TrayIcon.Shown())) {
    UpdateFrameState(false);
    Application().ShowMainForm = false;
    return;
  }
  if (!FHiddenForFullScreen) {
    Ovix::SetWindowTopMost(Handle(), true);
    return;
  }
  // Another program is the active one, so the bar comes back in the compact look.
  UpdateFrameState(false);
  Application().ShowMainForm = false;
}

void Tmainform::FormShow() { ShowWindow(Application().Handle(), SW_HIDE); }

// Runs at the close request or at the end of the session, while the window is visible.
void Tmainform::FormCloseQuery(bool& CanClose) {
  // The stored top is that of the full look, so the caption reappears where it was. The bar
  // itself stays put: a session end that is called off leaves it running in the compact look.
  // A close goes ahead also when the position cannot be saved.
  FSettings.SavePosition(Left(), AlphaBlend() ? Top() - CaptionHeight() : Top());
  CanClose = true;
}

// Each assignment moves the window at once, through the edge snapping; what is missing or
// unreadable leaves the bar where the system put it. The bar has its width for the row of
// desktop buttons before it goes there.
void Tmainform::RestoreSettings() {
  const TStoredSettings Stored = FSettings.Load();
  FOptions = Stored.Options;
  // A file that hides the bar without the icon keeps the bar in sight.
  if (!FOptions[boTrayNumber]) FOptions.Set(boShowBar, true);
  CompactAlphaChange();
  ShowDesktop();
  SetTop(Stored.Position.Top.value_or(Top()));
  SetLeft(Stored.Position.Left.value_or(Left()));
}

// A tip would stay frozen on the screen while a command holds the thread.
void Tmainform::VirtualImage1Click() {
  ToolTips.Hide();
  FKeyboard.SwitchStarted();
  DesktopSwitcher.Switch(dmPrevious, FOptions[boWrapAround]);
}

void Tmainform::VirtualImage2Click() {
  ToolTips.Hide();
  FKeyboard.SwitchStarted();
  DesktopSwitcher.Switch(dmNext, FOptions[boWrapAround]);
}

void Tmainform::VirtualImage3Click() {
  ToolTips.Hide();
  DesktopSwitcher.OpenTaskView();
}

void Tmainform::VirtualImageMouseMove(Ui::TControl&, UINT, int, int) { FKeyboard.Hovered(); }

void Tmainform::FormMouseLeave() { FKeyboard.PointerLeft(); }

void Tmainform::ApplicationEventsActivate() { UpdateFrameState(true); }

void Tmainform::ApplicationEventsDeactivate() {
  // Whatever has the foreground now, a later hover starts afresh from it.
  FKeyboard.Forget();
  UpdateFrameState(false);
  // The program that took over may be a full-screen one.
  if (FullScreenWatcher) FullScreenWatcher->Check();
}

// The bar stores integers only, which no regional format touches; but the store is general and
// reads and writes every other value with the formats it holds, and the bar may run for weeks, so
// it is told when the user changes them.
void Tmainform::ApplicationEventsSettingChange(const std::wstring& Area) {
  if (Area == MorvaneTexts::RegionalSettingsArea) XMLIniFiles::ReloadRegionalFormats();
  if (Area == MorvaneTexts::ColorSetArea) FollowSystemLook();
}

// Settings tells of one change several times over; deciding again costs a registry read.
void Tmainform::FollowSystemLook() {
  const TLookFacts Facts = FReadLook();
  FTrayInk = DecideTrayInk(Facts);
  if (FOptions[boTrayNumber]) ShowDesktop();
  const TBarLook Look = DecideLook(Facts);
  SetColors(LookColors(Look));
  const bool Dark = Look == blDark;
  if (Dark != FDarkCaption && SetDarkCaption(Handle(), Dark)) FDarkCaption = Dark;
}

void Tmainform::BarMenuPopup(TBarMenuState& State) {
  State.Options = FOptions;
  State.IconShown = TrayIcon.Shown();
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

void Tmainform::BarMenuCommand(TBarCommand Command) {
  if (const auto Option = CommandOption(Command)) {
    ChangeOption(*Option);
    return;
  }
  if (const auto Choice = CommandChoice(Command)) {
    SetOption(Choice->Option, Choice->Value);
    return;
  }
  if (const auto Desktop = CommandDesktop(Command)) {
    ToolTips.Hide();
    FKeyboard.SwitchStarted();
    if (*Desktop < FMenuDesktops.size()) DesktopSwitcher.GoTo(FMenuDesktops[*Desktop]);
    return;
  }
  switch (Command) {
    case bcNewDesktop:
      ToolTips.Hide();
      FKeyboard.SwitchStarted();
      DesktopSwitcher.NewDesktop();
      break;
    case bcCloseDesktop:
      ToolTips.Hide();
      FKeyboard.SwitchStarted();
      DesktopSwitcher.CloseDesktop();
      break;
    case bcBackToDesktop:
      ToolTips.Hide();
      FKeyboard.SwitchStarted();
      DesktopSwitcher.GoToPlace(std::nullopt, 0);
      break;
    case bcStartAtSignIn:
      ToggleStartAtSignIn();
      break;
    case bcAbout:
      ShowAboutBox(Handle(), FSettings.FileName());
      break;
    case bcClose:
      Close();
      break;
    default:
      break;
  }
}

void Tmainform::FullScreenWatcherChange(bool FullScreen) {
  if (!FullScreen) {
    ShowAgain();
    return;
  }
  FHiddenForFullScreen = true;
  ShowWindow(Handle(), SW_HIDE);
}

void Tmainform::TrayIconSelect() {
  ToolTips.Hide();
  DesktopSwitcher.OpenTaskView();
}

// A file that cannot be saved keeps the choice for this run only.
void Tmainform::ChangeOption(TBarOption Option) { SetOption(Option, !FOptions[Option]); }

void Tmainform::SetOption(TBarOption Option, int Value) {
  if (!OptionAvailable(Option, TrayIcon.Shown())) return;
  FOptions.Set(Option, Value);
  FSettings.SaveOption(Option, Value);
  if (BarOptionRows[Option].ChangesTheBar) FOptionChanges[Option]();
}

void Tmainform::HideOverFullScreenChange() { WatchFullScreen(FOptions[boHideOverFullScreen]); }

void Tmainform::CompactAlphaChange() { SetAlphaBlendValue(static_cast<BYTE>(FOptions.Value(boCompactAlpha))); }

// The icon gone, a hidden bar comes back, so the program stays in reach.
void Tmainform::TrayNumberChange() {
  if (FOptions[boTrayNumber])
    ShowDesktop();
  else
    TrayIcon.Hide();
  if (TrayIcon.Shown() || FOptions[boShowBar]) return;
  FOptions.Set(boShowBar, true);
  FSettings.SaveOption(boShowBar, true);
  ShowBarChange();
}

// Hidden, the bar keeps its place for when it comes back; over a full-screen program it first
// shows once that has gone.
void Tmainform::ShowBarChange() {
  if (!BarShown(FOptions, TrayIcon.Shown())) {
    ToolTips.Hide();
    ShowWindow(Handle(), SW_HIDE);
    return;
  }
  if (!FHiddenForFullScreen)
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Tmainform::DesktopKeysChange() {
  FDesktopKeys.Hold(FOptions[boDesktopKeys], DesktopKeyModifiers());
  const std::wstring Taken = TakenKeysMessageText(DesktopKeyModifiers(), FDesktopKeys.Taken());
  if (!Taken.empty()) MessageBoxW(Handle(), Taken.c_str(), MorvaneTexts::Title, MB_OK | MB_ICONINFORMATION);
}

// The system drops the steps of a program behind a window of a higher integrity level; one that
// has just been given a hotkey may take the foreground, and hands it on once the way has landed.
void Tmainform::DesktopKeyPress(int Desktop) {
  ToolTips.Hide();
  if (FrontIsAboveUs(ReadFrontIntegrity(GetForegroundWindow()))) SetForegroundWindow(Handle());
  FKeyboard.SwitchStarted();
  DesktopSwitcher.GoToPlace(Desktop == BackToLastDesktop ? std::nullopt : std::optional<int>(Desktop),
                            DesktopKeyModifiers());
}

void Tmainform::ShowDesktop() {
  const TDesktopFacts& Facts = DesktopSwitcher.Facts();
  const std::wstring Line = DesktopLine(Facts);
  std::wstring Tip = MorvaneTexts::TaskViewTip;
  if (!Line.empty()) Tip += L"\r\n" + Line;
  ToolTips.SetText(VirtualImage3, Tip);
  Accessibility.SetValue(Line);
  VirtualImage3.SetCaption(FOptions[boShowDesktopNumber] && Facts.Known() ? DesktopPlace(Facts.Current)
                                                                          : std::wstring());
  DesktopRow.Show(Facts, FOptions[boDesktopButtons]);
  if (FOptions[boTrayNumber])
    TrayIcon.Show(TrayNumberPicture(Application().Instance(), Facts, FTrayInk.Value(), NotifyIconSize()),
                  TrayNumberTip(Facts));
}

// Checked means a shortcut to this very copy; one to another copy is pointed here instead.
void Tmainform::ToggleStartAtSignIn() {
  TSystemMessageBoxes Boxes(MorvaneTexts::Title);
  ::ToggleStartAtSignIn(Handle(), SignInShortcut(), RunningExePath(), TemporaryFolderForms(), Boxes,
                        {MorvaneTexts::ShortcutFailedText, MorvaneTexts::TemporaryFolderText});
}

void Tmainform::WatchFullScreen(bool On) {
  if (!On) {
    FullScreenWatcher.reset();
    ShowAgain();
    return;
  }
  if (!FullScreenWatcher)
    FullScreenWatcher.emplace(Application(), Handle(),
                              [this](bool FullScreen) { FullScreenWatcherChange(FullScreen); });
  FullScreenWatcher->Check();
}

void Tmainform::MouseWheelTurn(bool Horizontal, int Delta) {
  const int Move = FWheel.Turn(Handle(), Horizontal, Delta);
  if (Move == 0) return;
  if (Move < 0)
    VirtualImage1Click();
  else
    VirtualImage2Click();
  FWheel.SwitchDone(Handle());
}

void Tmainform::ShowAgain() {
  if (!FHiddenForFullScreen) return;
  FHiddenForFullScreen = false;
  if (BarShown(FOptions, TrayIcon.Shown()))
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Tmainform::UpdateFrameState(bool Active) {
  // Translucent means compact, so a second call in the same direction finds nothing to do.
  if (Active == !AlphaBlend()) return;
  const LONG_PTR Style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  if (Active) {
    SetWindowLongPtrW(Handle(), GWL_STYLE, Style | WS_CAPTION);
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, FrameChangeFlags);
    SetHeight(Height() + CaptionHeight());
    SetTop(Top() - CaptionHeight());
    SetAlphaBlend(false);
  } else {
    SetWindowLongPtrW(Handle(), GWL_STYLE, Style & ~static_cast<LONG_PTR>(WS_CAPTION));
    // A bar hidden for a full-screen program or by the user keeps its look up to date but stays
    // hidden.
    SetWindowPos(
        Handle(), nullptr, 0, 0, 0, 0,
        FHiddenForFullScreen || !BarShown(FOptions, TrayIcon.Shown()) ? FrameChangeFlags : FrameChangeShowFlags);
    SetHeight(Height() - CaptionHeight());
    SetTop(Top() + CaptionHeight());
    SetAlphaBlend(true);
  }
}

int Tmainform::CaptionHeight() const { return Ui::SystemMetricForDpi(SM_CYCAPTION, Ui::WindowDpi(Handle())); }
