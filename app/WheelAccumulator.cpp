#include "app/WheelAccumulator.h"

#include <windows.h>

int TWheelAccumulator::Add(int Delta) noexcept {
  // A turn back the other way starts afresh: half a notch up and half down is no notch.
  if ((FRest > 0 && Delta < 0) || (FRest < 0 && Delta > 0)) FRest = 0;
  FRest += Delta;
  const int Notches = FRest / WHEEL_DELTA;
  FRest -= Notches * WHEEL_DELTA;
  return Notches;
}
