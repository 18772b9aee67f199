// The mouse wheel over the bar: each wheel's reports summed into whole notches, and one switch for
// the notches of one quick flick.
#pragma once

#include "app/WheelAccumulator.h"

#include <windows.h>

class TBarWheel {
 public:
  // A WM_MOUSEWHEEL or WM_MOUSEHWHEEL of Bar, while it is handled: -1 when it completes a notch
  // back (away from the user, or to the left), +1 on, 0 for none or when the wheel turned with
  // the pointer away from the bar.
  int Turn(HWND Bar, bool Horizontal, int Delta);
  // After the switch a notch made: what the wheel did while the keys were held belongs to it.
  void SwitchDone(HWND Bar);

 private:
  TWheelAccumulator FVertical;
  TWheelAccumulator FHorizontal;
};
