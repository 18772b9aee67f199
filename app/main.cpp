#include "app/main.h"

#include "app/AboutBox.h"
#include "app/MorvaneSession.h"
#include "app/Texts.h"
#include "helpers/Ovix.h"
#include "helpers/RelativePlace.h"
#include "system/DarkCaption.h"
#include "ui/Application.h"
#include "ui/Dpi.h"

#include <string>

namespace {

// Applies a changed frame while keeping place, size and z-order (0x37), and also shows the
// window when the caption goes (0x77).
constexpr UINT FrameChangeFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
constexpr UINT FrameChangeShowFlags = FrameChangeFlags | SWP_SHOWWINDOW;

// The bar's client width at 96 DPI without the row of desktop buttons.
constexpr int PlainClientWidth = 194;
// Device pixels, as the bar snaps to the work area's edges.
constexpr int SnapDistance = 10;

Ui::TFormParams MainFormParams() {
  return {.Caption = MorvaneTexts::Title,
          .ClassName = MorvaneTexts::FormClassName,
          .ClientWidth = PlainClientWidth,
          .ClientHeight = 47,
          .Style = WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
          .ExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT,
          .AlphaBlendValue = 128,
          .ScreenSnap = true,
          .SnapBuffer = SnapDistance};
}

// The commands that leave for another desktop, after which the keyboard may go on.
bool GoesToADesktop(TBarCommand Command) {
  return CommandDesktop(Command) || Command == bcNewDesktop || Command == bcCloseDesktop || Command == bcBackToDesktop;
}

}  // namespace

Tmainform::Tmainform(Ui::TApplication& Application, TMorvaneSession& Session, const TOtherBar* Other)
    : TForm(Application, MainFormParams()),
      FSession(Session),
      VirtualImage1(*this, {0, 0, 64, 47}, Ui::alLeft, Session.Pictures(), 0),
      VirtualImage2(*this, {64, 0, 64, 47}, Ui::alLeft, Session.Pictures(), 1),
      VirtualImage3(*this, {130, 0, 64, 47}, Ui::alRight, Session.Pictures(), 2),
      ToolTips(*this),
      Accessibility(*this, MorvaneTexts::Title, MorvaneTexts::ButtonAction),
      FKeyboard(Handle()),
      DesktopRow({*this, PlainClientWidth, ToolTips, Accessibility, Session.Switcher(), FKeyboard}),
      BarMenu(Handle()) {
  ShowLook(FSession.Look());
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnCloseQuery = [this](bool& CanClose) { FormCloseQuery(CanClose); };
  OnMouseLeave = [this] { FormMouseLeave(); };
  VirtualImage1.OnClick = [this] { VirtualImage1Click(); };
  VirtualImage2.OnClick = [this] { VirtualImage2Click(); };
  VirtualImage3.OnClick = [this] { VirtualImage3Click(); };
  for (Ui::TVirtualImage* Image : {&VirtualImage1, &VirtualImage2, &VirtualImage3})
    Image->OnMouseMove = [this](Ui::TControl& Sender, UINT Shift, int X, int Y) {
      VirtualImageMouseMove(Sender, Shift, X, Y);
    };
  ToolTips.Add(VirtualImage1, MorvaneTexts::PreviousDesktopTip);
  ToolTips.Add(VirtualImage2, MorvaneTexts::NextDesktopTip);
  ToolTips.Add(VirtualImage3, MorvaneTexts::TaskViewTip);
  Accessibility.Add(VirtualImage1, MorvaneTexts::PreviousDesktopName, MorvaneTexts::PreviousDesktopShortcut);
  Accessibility.Add(VirtualImage2, MorvaneTexts::NextDesktopName, MorvaneTexts::NextDesktopShortcut);
  Accessibility.Add(VirtualImage3, MorvaneTexts::TaskViewName, MorvaneTexts::TaskViewShortcut);
  BarMenu.OnPopup = [this](TBarMenuState& State) { FSession.BarMenuPopup(State); };
  BarMenu.OnCommand = [this](TBarCommand Command) { BarMenuCommand(Command); };
  if (Other) {
    FMonitorKey = Other->MonitorKey;
    FStartPlace = Other->Place;
    FOwnPlace = Other->OwnPlace;
  }
  FSession.AddBar(*this);
}

Tmainform::~Tmainform() { FSession.RemoveBar(*this); }

// The tooltips see the mouse after the form has, and take the buttons' rectangles once the
// form has arranged them.
LRESULT Tmainform::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  FKeyboard.SeeMessage(Msg);
  if (const auto Answer = FSession.HandleBarMessage(*this, Msg, WParam, LParam)) return *Answer;
  if (const auto Answer = Accessibility.HandleMessage(Msg, WParam, LParam)) return *Answer;
  if (const auto Answer = BarMenu.HandleMessage(Msg, WParam, LParam)) return *Answer;
  // A way from desktop to desktop holds no key between its steps: it simply ends.
  if (Msg == WM_CLOSE || Msg == WM_QUERYENDSESSION || Msg == WM_ENDSESSION) FSession.Switcher().Stop();
  // Any bar's close box closes Morvane.
  if (Msg == WM_CLOSE && !FSession.IsFirstBar(*this)) {
    FSession.Close();
    return 0;
  }
  if (Msg == WM_SYSCOLORCHANGE) FSession.FollowSystemLook();
  if (Msg == WM_EXITSIZEMOVE) Settle();
  if (Msg == WM_EXITMENULOOP || Msg == WM_EXITSIZEMOVE || (Msg == WM_ENABLE && WParam)) FSession.ModalLoopEnded();
  if ((Msg == WM_MOUSEWHEEL || Msg == WM_MOUSEHWHEEL) && FSession.Options()[boMouseWheel]) {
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
  if (!FMonitorKey.empty()) {
    ShowOtherBar();
    return;
  }
  Ovix::EnsureWindowOnScreen(Handle());
  if (const auto Home = Ovix::SettleBar(FullLookRect(), FSession.Monitors())) FHome = *Home;
  FHiddenForFullScreen = FSession.CoveredByFullScreen(Handle());
  if (!FSession.BarShown()) {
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
  if (FSession.IsFirstBar(*this)) FSession.SavePlaces();
  CanClose = true;
}

void Tmainform::ShowOtherBar() {
  if (const auto* Monitor = Ovix::FindMonitor(FMonitorKey, FSession.Monitors()))
    MoveFullLookTo(FStartPlace, Monitor->WorkArea);
  if (const auto Home = Ovix::SettleBar(FullLookRect(), FSession.Monitors())) FHome = *Home;
  FHiddenForFullScreen = FSession.CoveredByFullScreen(Handle());
  // Another window is the active one as this bar comes, so it comes compact.
  UpdateFrameState(false);
  ShowBarChange();
}

RECT Tmainform::FullLookRect() const {
  RECT Place{};
  GetWindowRect(Handle(), &Place);
  if (AlphaBlend()) Place.top -= CaptionHeight();
  return Place;
}

void Tmainform::MoveFullLookTo(const RECT& Place, const RECT& WorkArea) {
  const int Shift = AlphaBlend() ? CaptionHeight() : 0;
  const RECT Inside =
      Ovix::KeepInside({Place.left, Place.top + Shift, Place.left + Width(), Place.top + Shift + Height()}, WorkArea);
  SetBounds(Inside.left, Inside.top, Width(), Height());
}

void Tmainform::Settle() {
  const auto Home = Ovix::SettleBar(FullLookRect(), FSession.Monitors());
  if (!Home) return;
  FHome = *Home;
  FAway = false;
  FOwnPlace = true;
}

// A move that was no drag (the keyboard, another program) within the monitor the bar calls home
// makes a new home too; a bar that the system moved off a monitor that went keeps its old one.
void Tmainform::FollowMonitors(const std::vector<Ovix::TMonitorFacts>& Old,
                               const std::vector<Ovix::TMonitorFacts>& New) {
  const RECT Place = FullLookRect();
  const Ovix::TMonitorFacts* On = Ovix::NearestMonitor(Place, Old);
  if (!FAway && On && On->Key == FHome.MonitorKey && Ovix::FindMonitor(On->Key, New))
    if (const auto Home = Ovix::SettleBar(Place, Old)) FHome = *Home;
  const auto Where = Ovix::PlaceAtHome(FHome, New, SnapDistance);
  if (!Where) return;
  FAway = Where->Away;
  if (const auto* Monitor = Ovix::FindMonitor(Where->MonitorKey, New)) MoveFullLookTo(Where->Place, Monitor->WorkArea);
}

std::optional<POINT> Tmainform::PlaceToSave() const {
  if (!FMonitorKey.empty() && !FOwnPlace) return std::nullopt;
  const RECT Place = FAway ? FHome.Place : FullLookRect();
  return POINT{Place.left, Place.top};
}

// Each assignment moves the window at once, through the edge snapping; what is missing or
// unreadable leaves the bar where the system put it. The bar has its width for the row of
// desktop buttons before it goes there.
void Tmainform::RestoreSettings() {
  CompactAlphaChange();
  ShowDesktop(FSession.Switcher().Facts());
  if (!FMonitorKey.empty()) return;
  const TBarPosition& Stored = FSession.StoredPosition();
  SetTop(Stored.Top.value_or(Top()));
  SetLeft(Stored.Left.value_or(Left()));
}

// A tip would stay frozen on the screen while a command holds the thread.
void Tmainform::SwitchStarting() {
  ToolTips.Hide();
  FKeyboard.SwitchStarted();
}

void Tmainform::VirtualImage1Click() {
  SwitchStarting();
  FSession.Switcher().Switch(dmPrevious, FSession.Options()[boWrapAround]);
}

void Tmainform::VirtualImage2Click() {
  SwitchStarting();
  FSession.Switcher().Switch(dmNext, FSession.Options()[boWrapAround]);
}

void Tmainform::VirtualImage3Click() {
  ToolTips.Hide();
  FSession.Switcher().OpenTaskView(Handle());
}

void Tmainform::VirtualImageMouseMove(Ui::TControl&, UINT, int, int) { FKeyboard.Hovered(); }

void Tmainform::FormMouseLeave() { FKeyboard.PointerLeft(); }

void Tmainform::ApplicationEventsActivate() { UpdateFrameState(true); }

void Tmainform::ApplicationEventsDeactivate() {
  // Whatever has the foreground now, a later hover starts afresh from it.
  FKeyboard.Forget();
  UpdateFrameState(false);
}

void Tmainform::ShowLook(TBarLook Look) {
  SetColors(LookColors(Look));
  const bool Dark = Look == blDark;
  if (Dark != FDarkCaption && SetDarkCaption(Handle(), Dark)) FDarkCaption = Dark;
}

void Tmainform::BarMenuCommand(TBarCommand Command) {
  if (Command == bcAbout) {
    ShowAboutBox(Handle(), FSession.SettingsFileName());
    return;
  }
  if (GoesToADesktop(Command)) SwitchStarting();
  FSession.BarMenuCommand(Command, Handle());
}

void Tmainform::FullScreenWatcherChange(bool FullScreen) {
  if (!FullScreen) {
    ShowAgain();
    return;
  }
  if (FHiddenForFullScreen) return;
  FHiddenForFullScreen = true;
  ShowWindow(Handle(), SW_HIDE);
}

void Tmainform::CompactAlphaChange() {
  SetAlphaBlendValue(static_cast<BYTE>(FSession.Options().Value(boCompactAlpha)));
}

// Hidden, the bar keeps its place for when it comes back; over a full-screen program it first
// shows once that has gone.
void Tmainform::ShowBarChange() {
  if (!FSession.BarShown()) {
    ToolTips.Hide();
    ShowWindow(Handle(), SW_HIDE);
    return;
  }
  if (!FHiddenForFullScreen)
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Tmainform::ShowDesktop(const TDesktopFacts& Facts) {
  const TBarOptions& Options = FSession.Options();
  const std::wstring Line = DesktopLine(Facts);
  std::wstring Tip = MorvaneTexts::TaskViewTip;
  if (!Line.empty()) Tip += L"\r\n" + Line;
  ToolTips.SetText(VirtualImage3, Tip);
  Accessibility.SetValue(Line);
  VirtualImage3.SetCaption(Options[boShowDesktopNumber] && Facts.Known() ? DesktopPlace(Facts.Current)
                                                                         : std::wstring());
  DesktopRow.Show(Facts, Options[boDesktopButtons]);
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
  if (FSession.BarShown())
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
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 FHiddenForFullScreen || !FSession.BarShown() ? FrameChangeFlags : FrameChangeShowFlags);
    SetHeight(Height() - CaptionHeight());
    SetTop(Top() + CaptionHeight());
    SetAlphaBlend(true);
  }
}

int Tmainform::CaptionHeight() const { return Ui::SystemMetricForDpi(SM_CYCAPTION, Ui::WindowDpi(Handle())); }
