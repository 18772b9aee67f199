#include "app/BarWheel.h"

#include <initializer_list>

int TBarWheel::Turn(HWND Bar, bool Horizontal, int Delta) {
  // Where the pointer is, not the message's point, which Wine does not always fill in.
  POINT Pointer{};
  RECT Rect{};
  if (!GetCursorPos(&Pointer) || !GetWindowRect(Bar, &Rect) || !PtInRect(&Rect, Pointer)) return 0;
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
