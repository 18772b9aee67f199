#include "ui/Form.h"

#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/Docking.h"
#include "ui/Dpi.h"
#include "ui/Snapping.h"

#include <algorithm>
#include <stdexcept>

namespace Ui {

namespace {

POINT PointFromLParam(LPARAM LParam) {
  return {static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
}

RECT WindowRect(HWND Wnd) {
  RECT Rect{};
  GetWindowRect(Wnd, &Rect);
  return Rect;
}

}  // namespace

TForm::TForm(TApplication& Application, const TFormParams& Params)
    : FApplication(Application),
      FClientWidth(Params.ClientWidth),
      FClientHeight(Params.ClientHeight),
      FColor(Params.Color),
      FAlphaBlendValue(Params.AlphaBlendValue),
      FScreenSnap(Params.ScreenSnap),
      FSnapBuffer(Params.SnapBuffer) {
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof(Class);
  Class.style = CS_DBLCLKS;  // a double-click arrives as such, so it can be kept from clicking twice
  Class.lpfnWndProc = WindowProc;
  Class.hInstance = Application.Instance();
  Class.hIcon = LoadIconW(Application.Instance(), L"MAINICON");
  Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Class.lpszClassName = Params.ClassName.c_str();
  RegisterClassExW(&Class);
  const DWORD Style = Params.Style & ~WS_VISIBLE;
  HWND Created = CreateWindowExW(Params.ExStyle & ~WS_EX_LAYERED, Params.ClassName.c_str(), Params.Caption.c_str(),
                                 Style, CW_USEDEFAULT, CW_USEDEFAULT, FClientWidth, FClientHeight, Application.Handle(),
                                 nullptr, Application.Instance(), this);
  if (!Created) throw std::runtime_error("A form window could not be created.");
  FWindow.Reset(Created);
  // The DPI is known only once the window is on a monitor.
  FDpi = WindowDpi(FHandle);
  FitClientArea();
}

TForm::~TForm() {
  // The controls and handlers belong to the derived form, which is gone by now.
  SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
  FWindow.Reset();
}

int TForm::Left() const { return WindowRect(FHandle).left; }
int TForm::Top() const { return WindowRect(FHandle).top; }
int TForm::Width() const {
  const RECT Rect = WindowRect(FHandle);
  return Rect.right - Rect.left;
}
int TForm::Height() const {
  const RECT Rect = WindowRect(FHandle);
  return Rect.bottom - Rect.top;
}

void TForm::SetLeft(int Value) { SetBounds(Value, Top(), Width(), Height()); }
void TForm::SetTop(int Value) { SetBounds(Left(), Value, Width(), Height()); }
void TForm::SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
void TForm::SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const RECT Rect = WindowRect(FHandle);
  if (Rect.left == ALeft && Rect.top == ATop && Rect.right - Rect.left == AWidth && Rect.bottom - Rect.top == AHeight)
    return;
  SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetAlphaBlend(bool Value) {
  if (Value == FAlphaBlend) return;
  FAlphaBlend = Value;
  const LONG_PTR ExStyle = GetWindowLongPtrW(FHandle, GWL_EXSTYLE);
  if (Value) {
    SetWindowLongPtrW(FHandle, GWL_EXSTYLE, ExStyle | WS_EX_LAYERED);
    SetLayeredWindowAttributes(FHandle, 0, FAlphaBlendValue, LWA_ALPHA);
  } else {
    SetWindowLongPtrW(FHandle, GWL_EXSTYLE, ExStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    RedrawWindow(FHandle, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

int TForm::Scale(int Designed) const noexcept { return ScaleForDpi(Designed, FDpi); }

void TForm::Show() { ShowWindow(FHandle, SW_SHOWNORMAL); }

void TForm::Close() { SendMessageW(FHandle, WM_CLOSE, 0, 0); }

void TForm::InsertControl(TControl& Control) {
  FControls.push_back(&Control);
  ArrangeControls();
  InvalidateRect(FHandle, nullptr, TRUE);
}

void TForm::RemoveControl(TControl& Control) {
  std::erase(FControls, &Control);
  if (FPressed == &Control) FPressed = nullptr;
}

TControl* TForm::ControlAt(POINT ClientPoint) const {
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It)
    if (PtInRect(&(*It)->BoundsRect(), ClientPoint)) return *It;
  return nullptr;
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate();
}

bool TForm::CloseQuery() {
  bool CanClose = true;
  if (OnCloseQuery) OnCloseQuery(CanClose);
  return CanClose;
}

void TForm::FitClientArea() {
  // Measured rather than worked out from the frame metrics, so the client comes out exact
  // whatever frame the system draws at this DPI.
  RECT Client{};
  GetClientRect(FHandle, &Client);
  const int GrowX = Scale(FClientWidth) - Client.right, GrowY = Scale(FClientHeight) - Client.bottom;
  if (GrowX || GrowY)
    SetWindowPos(FHandle, nullptr, 0, 0, Width() + GrowX, Height() + GrowY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ArrangeControls() {
  RECT Client{};
  GetClientRect(FHandle, &Client);
  std::vector<TDockItem> Items;
  for (const TControl* Control : FControls) Items.push_back({Control->Align(), Control->DesignBounds()});
  const std::vector<RECT> Rects = ArrangeDocked(Items, {Client.right, Client.bottom}, FDpi);
  for (size_t I = 0; I < FControls.size(); ++I) FControls[I]->FBoundsRect = Rects[I];
}

void TForm::Paint() {
  Win::PaintScope Scope(FHandle);
  for (TControl* Control : FControls) {
    RECT Overlap{};
    if (IntersectRect(&Overlap, &Control->BoundsRect(), &Scope.Area())) Control->Paint(Scope.DC());
  }
}

void TForm::SnapMove(WINDOWPOS& Pos) const {
  const RECT Rect = WindowRect(FHandle);
  const SIZE Size{Rect.right - Rect.left, Rect.bottom - Rect.top};
  if (!IsSnappableMove(Pos, Size)) return;
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(FHandle, MONITOR_DEFAULTTONEAREST), &Monitor)) return;
  const POINT At = SnapToWorkArea({Pos.x, Pos.y}, Size, Monitor.rcWork, FSnapBuffer);
  Pos.x = At.x;
  Pos.y = At.y;
}

void TForm::ChangeDpi(UINT NewDpi, const RECT& Suggested) {
  FDpi = NewDpi;
  SetWindowPos(FHandle, nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
               Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  FitClientArea();
  ArrangeControls();
  InvalidateRect(FHandle, nullptr, TRUE);
}

void TForm::MouseMove(POINT ClientPoint, UINT Shift) {
  // The system also sends moves when only the windows changed; those are not movements.
  POINT Screen = ClientPoint;
  ClientToScreen(FHandle, &Screen);
  if (Screen.x == FLastMouse.x && Screen.y == FLastMouse.y) return;
  FLastMouse = Screen;
  TControl* Target = FPressed ? FPressed : ControlAt(ClientPoint);
  if (!Target || !Target->OnMouseMove) return;
  const RECT& Bounds = Target->BoundsRect();
  Target->OnMouseMove(*Target, Shift, ClientPoint.x - Bounds.left, ClientPoint.y - Bounds.top);
}

void TForm::MousePress(POINT ClientPoint, bool ArmsClick) {
  TControl* Target = ControlAt(ClientPoint);
  if (!Target) return;
  SetCapture(FHandle);
  FPressed = Target;
  FClickArmed = ArmsClick;
}

void TForm::MouseRelease(POINT ClientPoint) {
  TControl* Target = FPressed;
  const bool Clicks = FClickArmed && Target && PtInRect(&Target->BoundsRect(), ClientPoint);
  FPressed = nullptr;
  FClickArmed = false;
  if (GetCapture() == FHandle) ReleaseCapture();
  if (Clicks && Target->OnClick) Target->OnClick();
}

LRESULT CALLBACK TForm::WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
  if (Msg == WM_NCCREATE) {
    auto* Self = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
    Self->FHandle = Wnd;
    SetWindowLongPtrW(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Self));
  } else if (Msg == WM_NCDESTROY) {
    if (auto* Self = reinterpret_cast<TForm*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA))) Self->FWindow.Release();
    SetWindowLongPtrW(Wnd, GWLP_USERDATA, 0);
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
  auto* Self = reinterpret_cast<TForm*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA));
  if (!Self) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  try {
    return Self->HandleMessage(Msg, WParam, LParam);
  } catch (...) {
    Self->FApplication.ShowException(std::current_exception());
    // A failed handler must not hold up the end of the session.
    return Msg == WM_QUERYENDSESSION ? TRUE : 0;
  }
}

LRESULT TForm::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_ERASEBKGND: {
      RECT Client{};
      GetClientRect(FHandle, &Client);
      FillRect(reinterpret_cast<HDC>(WParam), &Client, GetSysColorBrush(FColor));
      return 1;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      ArrangeControls();
      break;
    case WM_WINDOWPOSCHANGING:
      if (FScreenSnap) SnapMove(*reinterpret_cast<WINDOWPOS*>(LParam));
      break;
    case WM_WINDOWPOSCHANGED: {
      const LRESULT Result = DefWindowProcW(FHandle, Msg, WParam, LParam);
      const bool Visible = IsWindowVisible(FHandle) != FALSE;
      const bool Appeared = Visible && !FShown;
      FShown = Visible;
      if (Appeared && OnShow) OnShow();
      return Result;
    }
    case WM_DPICHANGED:
      ChangeDpi(HIWORD(WParam), *reinterpret_cast<const RECT*>(LParam));
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(PointFromLParam(LParam), static_cast<UINT>(WParam));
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
    case WM_CAPTURECHANGED:
      FPressed = nullptr;
      FClickArmed = false;
      return 0;
    case WM_CLOSE:
      if (FCloseAccepted || CloseQuery()) {
        FCloseAccepted = true;
        if (FApplication.MainForm() == this)
          FApplication.Terminate();
        else
          ShowWindow(FHandle, SW_HIDE);
      }
      return 0;
    case WM_QUERYENDSESSION:
      if (!FCloseAccepted) FCloseAccepted = CloseQuery();
      return FCloseAccepted ? TRUE : FALSE;
    case WM_ENDSESSION:
      if (!WParam) {
        // The session goes on after all: a later close asks again.
        FCloseAccepted = false;
        return 0;
      }
      if (!FCloseAccepted) {
        FCloseAccepted = true;
        CloseQuery();
      }
      if (FApplication.MainForm() == this) FApplication.Terminate();
      return 0;
  }
  return DefWindowProcW(FHandle, Msg, WParam, LParam);
}

}  // namespace Ui
