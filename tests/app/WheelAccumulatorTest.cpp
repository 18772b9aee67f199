// Wheel reports summed into whole notches, as classic and high-resolution wheels send them.
#include "app/WheelAccumulator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each case starts a fresh accumulator, and entry i of Notches is what Add returned for Deltas[i].
// In the uneven case, 100 gives 0; 200 gives 1 and keeps 80; 180 gives 1 again. In the turn-back
// case, -100 drops the earlier 100, and -20 then completes -120.
TEST(WheelAccumulatorTest, ReportsBecomeWholeNotches) {
  struct TCase {
    const char* Name;
    std::vector<int> Deltas;
    std::vector<int> Notches;  // what each report completes
  } Cases[] = {
      {"classic notch away", {120}, {1}},
      {"classic notch towards", {-120}, {-1}},
      {"two notches in one report", {240}, {2}},
      {"high resolution, four steps a notch", {30, 30, 30, 30, 30}, {0, 0, 0, 1, 0}},
      {"uneven steps keep the rest", {100, 100, 100}, {0, 1, 1}},
      {"towards in small steps", {-40, -40, -40}, {0, 0, -1}},
      {"a turn back starts afresh", {100, -100, -20}, {0, 0, -1}},
      {"half up, half down is no notch", {60, -60, 60}, {0, 0, 0}},
  };
  for (const TCase& Case : Cases) {
    TWheelAccumulator Wheel;
    std::vector<int> Notches;
    for (int Delta : Case.Deltas) Notches.push_back(Wheel.Add(Delta));
    EXPECT_EQ(Notches, Case.Notches) << Case.Name;
  }
}

// Reset drops the first 90, so only the second 90 plus 30 reach the 120 of a notch.
TEST(WheelAccumulatorTest, ResetForgetsAPartNotch) {
  TWheelAccumulator Wheel;
  EXPECT_EQ(Wheel.Add(90), 0);
  Wheel.Reset();
  EXPECT_EQ(Wheel.Add(90), 0) << "the 90 before the reset is gone";
  EXPECT_EQ(Wheel.Add(30), 1);
}

}  // namespace
