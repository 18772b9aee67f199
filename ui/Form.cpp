/*
 * Implements the form, a top-level window owned by the application's hidden window. Its client
 * area is kept at a size designed at 96 DPI and rescaled whenever the monitor's DPI changes. Its
 * windowless controls keep their insertion order: they are laid out through ArrangeDocked on every
 * resize, painted in that order and hit-tested from the last one back. The mouse handlers share
 * the pressed control and the armed-click flag, and the form holds capture while a control is
 * pressed. Closing shares one accepted answer with the end-of-session messages through
 * FCloseAccepted, and errors that HandleError receives are posted to the application.
 */
#include "ui/Form.h"

#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/Docking.h"
#include "ui/Dpi.h"
#include "ui/MouseTracking.h"
#include "ui/Snapping.h"

#include <algorithm>

namespace Ui {

namespace {

// LOWORD and HIWORD are unsigned, and the cast to short keeps negative coordinates, such as those
// to the left of a captured window: 0xFFF6 becomes -10.
POINT PointFromLParam(LPARAM LParam) {
  return {static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
}

// In screen coordinates; where the call fails, an empty rectangle at zero.
RECT WindowRect(HWND Wnd) {
  RECT Rect{};
  GetWindowRect(Wnd, &Rect);
  return Rect;
}

}  // namespace

// The window is created hidden and unlayered whatever Params asks: layering comes only through
// SetAlphaBlend, and showing comes through Show. Its first outer size is the design client size,
// which FitClientArea then corrects.
TForm::TForm(TApplication& Application, const TFormParams& Params)
    : FApplication(Application),
      FClientWidth(Params.ClientWidth),
      FClientHeight(Params.ClientHeight),
      FColors(Params.Colors),
      FAlphaBlendValue(Params.AlphaBlendValue),
      FScreenSnap(Params.ScreenSnap),
      FSnapBuffer(Params.SnapBuffer) {
  // A double-click arrives as such, so it can be kept from clicking twice.
  CreateHandle(
      {.Instance = Application.Instance(), .Name = Params.ClassName, .Style = CS_DBLCLKS, .Icon = Application.Icon()},
      {.ExStyle = Params.ExStyle & ~WS_EX_LAYERED,
       .Caption = Params.Caption,
       .Style = Params.Style & ~WS_VISIBLE,
       .Width = FClientWidth,
       .Height = FClientHeight,
       .Owner = Application.Handle()});
  // The DPI is known only once the window is on a monitor.
  FDpi = WindowDpi(Handle());
  // Example: with a design width of 300 at 144 DPI and a measured client width of 284, the window
  // grows by 450 - 284 = 166.
  FitClientArea();
}

// The controls and handlers belong to the derived form, which is gone by now.
TForm::~TForm() { DestroyHandle(); }

// Each of these reads the window's rectangle anew, so it reflects moves made by the user or by
// snapping.
int TForm::Left() const { return WindowRect(Handle()).left; }
int TForm::Top() const { return WindowRect(Handle()).top; }
int TForm::Width() const {
  const RECT Rect = WindowRect(Handle());
  return Rect.right - Rect.left;
}
int TForm::Height() const {
  const RECT Rect = WindowRect(Handle());
  return Rect.bottom - Rect.top;
}

void TForm::SetLeft(int Value) { SetBounds(Value, Top(), Width(), Height()); }
void TForm::SetTop(int Value) { SetBounds(Left(), Value, Width(), Height()); }
void TForm::SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
void TForm::SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }

// An unchanged rectangle makes no SetWindowPos call, so no position-changing or WM_SIZE messages
// are sent for it.
void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const RECT Rect = WindowRect(Handle());
  if (Rect.left == ALeft && Rect.top == ATop && Rect.right - Rect.left == AWidth && Rect.bottom - Rect.top == AHeight)
    return;
  SetWindowPos(Handle(), nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Whatever the window now has beyond its client width counts as frame: a window 316 wide with a
// client 300 wide and a design width of 400 at 96 DPI gives 316 + 400 - 300 = 416.
int TForm::WindowWidthFor(int DesignedClientWidth) const {
  RECT Client{};
  GetClientRect(Handle(), &Client);
  return Width() + Scale(DesignedClientWidth) - Client.right;
}

// FClientWidth keeps the design width, so FitClientArea and WM_GETDPISCALEDSIZE rescale this new
// width at the next DPI change.
void TForm::SetClientWidth(int Designed, int NewLeft) {
  const int NewWidth = WindowWidthFor(Designed);
  FClientWidth = Designed;
  SetBounds(NewLeft, Top(), NewWidth, Height());
}

// The value is kept even while blending is off; SetAlphaBlend applies it when blending is turned
// on.
void TForm::SetAlphaBlendValue(BYTE Value) {
  if (Value == FAlphaBlendValue) return;
  FAlphaBlendValue = Value;
  if (FAlphaBlend) SetLayeredWindowAttributes(Handle(), 0, FAlphaBlendValue, LWA_ALPHA);
}

// A layered window is not drawn until its attributes are set, so the style and the alpha go on
// together. Turning blending off redraws the frame and the client, because the window must paint
// itself again.
void TForm::SetAlphaBlend(bool Value) {
  if (Value == FAlphaBlend) return;
  FAlphaBlend = Value;
  const LONG_PTR ExStyle = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
  if (Value) {
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ExStyle | WS_EX_LAYERED);
    SetLayeredWindowAttributes(Handle(), 0, FAlphaBlendValue, LWA_ALPHA);
  } else {
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ExStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

// Invalidating with erase repaints the face through WM_ERASEBKGND and the controls through
// WM_PAINT.
void TForm::SetColors(const TFormColors& Value) {
  if (Value == FColors) return;
  FColors = Value;
  InvalidateRect(Handle(), nullptr, TRUE);
}

// MulDiv rounds: Scale(10) at 120 DPI is 1200 / 96 = 12.5, which gives 13.
int TForm::Scale(int Designed) const noexcept { return ScaleForDpi(Designed, FDpi); }

void TForm::Show() { ShowWindow(Handle(), SW_SHOWNORMAL); }

// Sent, not posted, so the close checks and any hide or Terminate have run before Close returns.
void TForm::Close() { SendMessageW(Handle(), WM_CLOSE, 0, 0); }

// Controls join while the derived form is being built; they are arranged at once, so their bounds
// are set before the first paint or mouse message.
void TForm::InsertControl(TControl& Control) {
  FControls.push_back(&Control);
  ArrangeControls();
  InvalidateRect(Handle(), nullptr, TRUE);
}

// Clearing FPressed keeps later mouse moves and releases from reaching the destroyed control.
void TForm::RemoveControl(TControl& Control) {
  std::erase(FControls, &Control);
  if (FPressed == &Control) FPressed = nullptr;
}

TControl* TForm::ControlAt(POINT ClientPoint) const {
  // The last one inserted lies on top.
  const auto Hit = std::find_if(FControls.rbegin(), FControls.rend(), [&](const TControl* Control) {
    return PtInRect(&Control->BoundsRect(), ClientPoint) != FALSE;
  });
  return Hit == FControls.rend() ? nullptr : *Hit;
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate();
}

// CanClose starts true, so a form without OnCloseQuery always closes.
bool TForm::CloseQuery() {
  bool CanClose = true;
  if (OnCloseQuery) OnCloseQuery(CanClose);
  return CanClose;
}

void TForm::FitClientArea() {
  // Measured rather than worked out from the frame metrics, so the client comes out exact
  // whatever frame the system draws at this DPI.
  RECT Client{};
  GetClientRect(Handle(), &Client);
  const int GrowX = Scale(FClientWidth) - Client.right, GrowY = Scale(FClientHeight) - Client.bottom;
  // An exact client area makes no SetWindowPos call.
  if (GrowX || GrowY)
    SetWindowPos(Handle(), nullptr, 0, 0, Width() + GrowX, Height() + GrowY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The items are rebuilt on each call, so the rectangles line up index by index with FControls;
// this runs on every WM_SIZE and every DPI change.
void TForm::ArrangeControls() {
  RECT Client{};
  GetClientRect(Handle(), &Client);
  std::vector<TDockItem> Items;
  for (const TControl* Control : FControls) Items.push_back({Control->Align(), Control->DesignBounds()});
  const std::vector<RECT> Rects = ArrangeDocked(Items, {Client.right, Client.bottom}, FDpi);
  for (size_t I = 0; I < FControls.size(); ++I) FControls[I]->FBoundsRect = Rects[I];
}

// The face is filled in WM_ERASEBKGND; here only controls that overlap the update area are
// painted, in insertion order, so later controls are drawn over earlier ones.
void TForm::Paint() {
  Win::PaintScope Scope(Handle());
  for (TControl* Control : FControls) {
    RECT Overlap{};
    if (IntersectRect(&Overlap, &Control->BoundsRect(), &Scope.Area())) Control->Paint(Scope.DC());
  }
}

// Pos is adjusted in place, before the system applies it, against the work area of the monitor
// nearest the window. Only moves that IsSnappableMove accepts are adjusted, using the window's
// current size.
void TForm::SnapMove(WINDOWPOS& Pos) const {
  const RECT Rect = WindowRect(Handle());
  const SIZE Size{Rect.right - Rect.left, Rect.bottom - Rect.top};
  if (!IsSnappableMove(Pos, Size)) return;
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &Monitor)) return;
  const POINT At = SnapToWorkArea({Pos.x, Pos.y}, Size, Monitor.rcWork, FSnapBuffer);
  Pos.x = At.x;
  Pos.y = At.y;
}

// Answers WM_GETDPISCALEDSIZE with the window size whose client area is the design size at the new
// DPI; false leaves the system to scale the size itself.
bool TForm::ScaledSizeForDpi(UINT NewDpi, SIZE& Size) const {
  const auto Fitted = WindowSizeForClient({ScaleForDpi(FClientWidth, NewDpi), ScaleForDpi(FClientHeight, NewDpi)},
                                          static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)),
                                          static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)), NewDpi);
  if (!Fitted) return false;
  Size = *Fitted;
  return true;
}

// FDpi changes first because FitClientArea and ArrangeControls scale through it. The suggested
// rectangle places the window, and the measured client area is then corrected to the exact design
// size.
void TForm::ChangeDpi(UINT NewDpi, const RECT& Suggested) {
  FDpi = NewDpi;
  SetWindowPos(Handle(), nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
               Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  FitClientArea();
  ArrangeControls();
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TForm::MouseMove(POINT ClientPoint, UINT Shift) {
  // The system also sends moves when only the windows changed; those are not movements.
  POINT Screen = ClientPoint;
  ClientToScreen(Handle(), &Screen);
  if (Screen.x == FLastMouse.x && Screen.y == FLastMouse.y) return;
  FLastMouse = Screen;
  // A pressed control receives every move, even outside its bounds, so its X and Y may be negative
  // or beyond its size.
  TControl* Target = FPressed ? FPressed : ControlAt(ClientPoint);
  if (!Target || !Target->OnMouseMove) return;
  const RECT& Bounds = Target->BoundsRect();
  Target->OnMouseMove(*Target, Shift, ClientPoint.x - Bounds.left, ClientPoint.y - Bounds.top);
}

// Only a press on a control captures the mouse, so the release reaches the form even when it
// happens outside the window.
void TForm::MousePress(POINT ClientPoint, bool ArmsClick) {
  TControl* Target = ControlAt(ClientPoint);
  if (!Target) return;
  SetCapture(Handle());
  FPressed = Target;
  FClickArmed = ArmsClick;
}

// A click needs an armed press and a release inside the pressed control. The state is cleared
// before OnClick runs, so a handler that presses again or destroys the control finds no leftover
// state.
void TForm::MouseRelease(POINT ClientPoint) {
  TControl* Target = FPressed;
  const bool Clicks = FClickArmed && Target && PtInRect(&Target->BoundsRect(), ClientPoint);
  FPressed = nullptr;
  FClickArmed = false;
  if (GetCapture() == Handle()) ReleaseCapture();
  if (Clicks && Target->OnClick) Target->OnClick();
}

// The leave request is renewed on every move, with the flags of the part the pointer is over.
void TForm::MouseEnter(bool Frame) {
  FMouseOver = true;
  TrackMouse(Handle(), TME_LEAVE | (Frame ? TME_NONCLIENT : 0));
}

void TForm::MouseLeft() {
  // The system reports a leave also where the pointer only crossed from the client area to the
  // frame or back; the move there asks again for that part's leave.
  POINT At{};
  if (!FMouseOver || (GetCursorPos(&At) && WindowFromPoint(At) == Handle())) return;
  FMouseOver = false;
  if (OnMouseLeave) OnMouseLeave();
}

LRESULT TForm::HandleError(UINT Msg, std::exception_ptr Error) noexcept {
  FApplication.PostException(std::move(Error));
  // A failed handler must not hold up the end of the session.
  return Msg == WM_QUERYENDSESSION ? TRUE : 0;
}

LRESULT TForm::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    // The DC brush takes Color() without creating a brush; returning 1 tells the system the
    // background is erased.
    case WM_ERASEBKGND: {
      RECT Client{};
      GetClientRect(Handle(), &Client);
      const auto DC = reinterpret_cast<HDC>(WParam);
      SetDCBrushColor(DC, Color());
      FillRect(DC, &Client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      return 1;
    }
    case WM_SYSCOLORCHANGE:
      // The face and the shapes may be system colours, read at each paint.
      InvalidateRect(Handle(), nullptr, TRUE);
      break;
    case WM_PAINT:
      Paint();
      return 0;
    // The break lets the default handling run after the relayout.
    case WM_SIZE:
      ArrangeControls();
      break;
    case WM_WINDOWPOSCHANGING:
      if (FScreenSnap) SnapMove(*reinterpret_cast<WINDOWPOS*>(LParam));
      break;
    // Default handling runs first, so its size and move messages have arranged the controls before
    // OnShow. FShown follows every change, so OnShow fires on each change from hidden to visible.
    case WM_WINDOWPOSCHANGED: {
      const LRESULT Result = DefWindowProcW(Handle(), Msg, WParam, LParam);
      const bool Visible = IsWindowVisible(Handle()) != FALSE;
      const bool Appeared = Visible && !FShown;
      FShown = Visible;
      if (Appeared && OnShow) OnShow();
      return Result;
    }
    case WM_GETDPISCALEDSIZE:
      return ScaledSizeForDpi(static_cast<UINT>(WParam), *reinterpret_cast<SIZE*>(LParam)) ? TRUE : FALSE;
    case WM_DPICHANGED:
      ChangeDpi(HIWORD(WParam), *reinterpret_cast<const RECT*>(LParam));
      return 0;
    // Each client move marks the pointer as over the form and asks for its leave.
    case WM_MOUSEMOVE:
      MouseEnter(false);
      MouseMove(PointFromLParam(LParam), static_cast<UINT>(WParam));
      return 0;
    case WM_NCMOUSEMOVE:
      MouseEnter(true);
      break;
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE:
      MouseLeft();
      return 0;
    case WM_LBUTTONDOWN:
      MousePress(PointFromLParam(LParam), true);
      return 0;
    case WM_LBUTTONDBLCLK:
      // The second press of a double-click: a press like any other, but it gives no click.
      MousePress(PointFromLParam(LParam), false);
      return 0;
    case WM_LBUTTONUP:
      MouseRelease(PointFromLParam(LParam));
      return 0;
    // Losing capture, including the ReleaseCapture in MouseRelease, ends the press without a
    // click.
    case WM_CAPTURECHANGED:
      FPressed = nullptr;
      FClickArmed = false;
      return 0;
    // Once a close is accepted, a later WM_CLOSE skips the query. The main form ends the message
    // loop; other forms only hide and stay owned until DestroyForm.
    case WM_CLOSE:
      if (FCloseAccepted || CloseQuery()) {
        FCloseAccepted = true;
        if (FApplication.MainForm() == this)
          FApplication.Terminate();
        else
          ShowWindow(Handle(), SW_HIDE);
      }
      return 0;
    // The answer is kept, so WM_ENDSESSION and later closes do not ask again.
    case WM_QUERYENDSESSION:
      if (!FCloseAccepted) FCloseAccepted = CloseQuery();
      return FCloseAccepted ? TRUE : FALSE;
    case WM_ENDSESSION:
      if (!WParam) {
        // The session goes on after all: a later close asks again.
        FCloseAccepted = false;
        return 0;
      }
      // If the session ends without an earlier query, CloseQuery still runs for its handlers, but
      // its answer cannot stop the end.
      if (!FCloseAccepted) {
        FCloseAccepted = true;
        CloseQuery();
      }
      if (FApplication.MainForm() == this) FApplication.Terminate();
      return 0;
  }
  return TWindow::HandleMessage(Msg, WParam, LParam);
}

}  // namespace Ui
