#include "app/BarWheel.h"

#include <windowsx.h>

#include <initializer_list>

int TBarWheel::Turn(HWND Bar, bool Horizontal, int Delta) {
  // Where the pointer was as the wheel turned, which the message carries in screen coordinates
  // for either wheel (its lParam has client coordinates for the horizontal one under Wine). By
  // the time the bar reads the message the pointer may have moved on, and under Wine its place
  // can for a moment be an old one, reported late by a window that was mapped under it.
  const DWORD TurnedAt = GetMessagePos();
  const POINT Pointer{GET_X_LPARAM(TurnedAt), GET_Y_LPARAM(TurnedAt)};
  RECT Rect{};
  if (!GetWindowRect(Bar, &Rect) || !PtInRect(&Rect, Pointer)) return 0;
  const int Notches = (Horizontal ? FHorizontal : FVertical).Add(Delta);
  if (Notches == 0) return 0;
  // Away from the user and to the left go back, as the left arrow does; the other ways go on.
  return (Horizontal ? Notches < 0 : Notches > 0) ? -1 : 1;
}

void TBarWheel::SwitchDone(HWND Bar) {
  MSG Dropped;
  for (UINT Wheel : {WM_MOUSEWHEEL, WM_MOUSEHWHEEL})
    while (PeekMessageW(&Dropped, Bar, Wheel, Wheel, PM_REMOVE)) continue;
  FVertical.Reset();
  FHorizontal.Reset();
}
