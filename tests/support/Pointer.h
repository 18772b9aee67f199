// Drives the real pointer through the system's input path (SendInput).
#pragma once

#include <windows.h>

namespace TestSupport {

void MovePointerTo(POINT ScreenPoint);
void PressLeft();
void ReleaseLeft();
void ClickAt(POINT ScreenPoint);
// The move and the click in one go, as a quick hand makes them: the window under the pointer
// gets the press before it has seen the move.
void MoveAndClickAt(POINT ScreenPoint);
void DoubleClickAt(POINT ScreenPoint);
void RightClickAt(POINT ScreenPoint);
// Turns the wheel by Delta (WHEEL_DELTA a notch) where the last move put the pointer: positive
// away from the user; the horizontal wheel positive to the right.
void TurnWheel(int Delta);
void TiltWheel(int Delta);
// Presses at From, moves in steps to To and releases there.
void DragPointer(POINT From, POINT To, int Steps = 10);
// The screen point at the centre of a client-area rectangle of a window.
POINT ClientToScreenCentre(HWND Wnd, const RECT& ClientRect);

}  // namespace TestSupport
