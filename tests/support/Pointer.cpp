#include "tests/support/Pointer.h"

#include "tests/support/TestProcess.h"

#include <optional>

namespace TestSupport {

namespace {
// Where the last move put the pointer.
std::optional<POINT> PointerAt;

void SendMouse(DWORD Flags, LONG X = 0, LONG Y = 0, int WheelDelta = 0) {
  INPUT Input{};
  Input.type = INPUT_MOUSE;
  Input.mi.dx = X;
  Input.mi.dy = Y;
  Input.mi.mouseData = static_cast<DWORD>(WheelDelta);
  Input.mi.dwFlags = Flags;
  SendInput(1, &Input, sizeof(Input));
}

// Absolute coordinates span the virtual desktop in 0..65535.
POINT AbsoluteOf(POINT ScreenPoint) {
  const int Left = GetSystemMetrics(SM_XVIRTUALSCREEN), Top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int Width = GetSystemMetrics(SM_CXVIRTUALSCREEN), Height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  return {MulDiv(ScreenPoint.x - Left, 65535, Width - 1), MulDiv(ScreenPoint.y - Top, 65535, Height - 1)};
}

// Turns a wheel where the last move put the pointer, in one event, as a real wheel's report
// under Wine carries the pointer's place. A wheel's event without a place takes the one Wine
// holds, which can for a moment be an old one: a window mapped under the pointer reports it
// when its process gets round to the X server's crossing event, maybe after a later move.
void SendWheel(DWORD Flag, int Delta) {
  if (!PointerAt) return SendMouse(Flag, 0, 0, Delta);
  const POINT At = AbsoluteOf(*PointerAt);
  SendMouse(Flag | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, At.x, At.y, Delta);
}
}  // namespace

void MovePointerTo(POINT ScreenPoint) {
  const POINT At = AbsoluteOf(ScreenPoint);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, At.x, At.y);
  PointerAt = ScreenPoint;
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

void MoveAndClickAt(POINT ScreenPoint) {
  const POINT At = AbsoluteOf(ScreenPoint);
  INPUT Inputs[3] = {};
  for (INPUT& Input : Inputs) Input.type = INPUT_MOUSE;
  Inputs[0].mi.dx = At.x;
  Inputs[0].mi.dy = At.y;
  Inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  Inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  Inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(3, Inputs, sizeof(INPUT));
  PointerAt = ScreenPoint;
  PumpMessages(30);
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
  SendWheel(MOUSEEVENTF_WHEEL, Delta);
  PumpMessages(30);
}

void TiltWheel(int Delta) {
  SendWheel(MOUSEEVENTF_HWHEEL, Delta);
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
