#include "tests/support/Pointer.h"

#include "tests/support/TestProcess.h"

namespace TestSupport {

namespace {
void SendMouse(DWORD Flags, LONG X = 0, LONG Y = 0, int WheelDelta = 0) {
  INPUT Input{};
  Input.type = INPUT_MOUSE;
  Input.mi.dx = X;
  Input.mi.dy = Y;
  Input.mi.mouseData = static_cast<DWORD>(WheelDelta);
  Input.mi.dwFlags = Flags;
  SendInput(1, &Input, sizeof(Input));
}
}  // namespace

void MovePointerTo(POINT ScreenPoint) {
  // Absolute coordinates span the virtual desktop in 0..65535.
  const int Left = GetSystemMetrics(SM_XVIRTUALSCREEN), Top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int Width = GetSystemMetrics(SM_CXVIRTUALSCREEN), Height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const LONG X = MulDiv(ScreenPoint.x - Left, 65535, Width - 1);
  const LONG Y = MulDiv(ScreenPoint.y - Top, 65535, Height - 1);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, X, Y);
  PumpMessages(30);
}

void PressLeft() {
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  PumpMessages(30);
}

void ReleaseLeft() {
  SendMouse(MOUSEEVENTF_LEFTUP);
  PumpMessages(30);
}

void ClickAt(POINT ScreenPoint) {
  MovePointerTo(ScreenPoint);
  PressLeft();
  ReleaseLeft();
}

void DoubleClickAt(POINT ScreenPoint) {
  MovePointerTo(ScreenPoint);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  PumpMessages(30);
}

void RightClickAt(POINT ScreenPoint) {
  MovePointerTo(ScreenPoint);
  SendMouse(MOUSEEVENTF_RIGHTDOWN);
  PumpMessages(30);
  SendMouse(MOUSEEVENTF_RIGHTUP);
  PumpMessages(30);
}

void TurnWheel(int Delta) {
  SendMouse(MOUSEEVENTF_WHEEL, 0, 0, Delta);
  PumpMessages(30);
}

void TiltWheel(int Delta) {
  SendMouse(MOUSEEVENTF_HWHEEL, 0, 0, Delta);
  PumpMessages(30);
}

void DragPointer(POINT From, POINT To, int Steps) {
  MovePointerTo(From);
  PressLeft();
  for (int I = 1; I <= Steps; ++I)
    MovePointerTo({From.x + MulDiv(To.x - From.x, I, Steps), From.y + MulDiv(To.y - From.y, I, Steps)});
  ReleaseLeft();
}

POINT ClientToScreenCentre(HWND Wnd, const RECT& ClientRect) {
  POINT Centre{(ClientRect.left + ClientRect.right) / 2, (ClientRect.top + ClientRect.bottom) / 2};
  ClientToScreen(Wnd, &Centre);
  return Centre;
}

}  // namespace TestSupport
