// Sums the turns of one mouse wheel into whole notches, so a high-resolution wheel that reports
// a notch in several small steps switches once per notch, as a classic wheel does.
#pragma once

class TWheelAccumulator {
 public:
  // Adds one report (a multiple or a fraction of WHEEL_DELTA) and returns the whole notches it
  // completes: positive for turns away from the user (or to the right), negative the other way.
  int Add(int Delta) noexcept;
  // Forgets a part of a notch, as after a switch that dropped the rest of the turn.
  void Reset() noexcept { FRest = 0; }

 private:
  int FRest = 0;
};
