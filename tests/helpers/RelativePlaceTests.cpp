// The relative place of a bar on another monitor, fed with rectangles directly.
#include "helpers/RelativePlace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Ovix::TMonitorArea;

// Formats a rectangle as (left, top)-(right, bottom) for failure messages.
std::string Text(const RECT& R) {
  return "(" + std::to_string(R.left) + ", " + std::to_string(R.top) + ")-(" + std::to_string(R.right) + ", " +
         std::to_string(R.bottom) + ")";
}

// A 1920 x 1080 laptop with its taskbar at the bottom, and a 1280 x 1024 monitor right of it.
constexpr TMonitorArea Laptop{{0, 0, 1920, 1040}, 96};
// The external work area starts at x 1920 and is 1280 x 1024, with no taskbar. Snap is the
// distance in pixels below which an edge counts as snapped.
constexpr TMonitorArea External{{1920, 0, 3200, 1024}, 96};
constexpr int Snap = 10;

// Each axis is either snapped to the matching edge of the other work area or kept at its distance
// from the nearer edge; a tie goes to the left and the top. For example, the free bar (100,
// 700)-(300, 740) is 100 from the left and 1040 - 740 = 300 from the bottom, so it lands at x 2020
// with its bottom at 1024 - 300 = 724. A distance of 9 snaps; a distance of 10 does not.
TEST(PlaceRelativeTest, EachEdgeSnappedOrAtItsDistance) {
  const struct {
    const char* Name;
    RECT Bar;
    RECT Expected;
  } Cases[] = {
      {"left and top snapped", {0, 0, 200, 40}, {1920, 0, 2120, 40}},
      {"right and bottom snapped", {1720, 1000, 1920, 1040}, {3000, 984, 3200, 1024}},
      {"left and bottom snapped", {0, 1000, 200, 1040}, {1920, 984, 2120, 1024}},
      {"right and top snapped", {1720, 0, 1920, 40}, {3000, 0, 3200, 40}},
      {"within the snap distance counts as snapped", {9, 991, 209, 1031}, {1920, 984, 2120, 1024}},
      {"at the snap distance does not", {10, 10, 210, 50}, {1930, 10, 2130, 50}},
      {"beyond the edges counts as snapped", {-30, 1020, 170, 1060}, {1920, 984, 2120, 1024}},
      {"free: from the left and the bottom", {100, 700, 300, 740}, {2020, 684, 2220, 724}},
      {"free: from the right and the top", {1600, 100, 1800, 140}, {2880, 100, 3080, 140}},
      {"a bar in the middle keeps its distance from the left and the top",
       {860, 500, 1060, 540},
       {2780, 500, 2980, 540}},
  };
  for (const auto& Case : Cases) {
    const RECT Placed = Ovix::PlaceRelative(Case.Bar, Laptop, External, Snap);
    EXPECT_TRUE(EqualRect(&Placed, &Case.Expected)) << Case.Name << ": " << Text(Placed);
  }
}

// Distances and size scale by the target DPI over the source DPI. From 96 to 144 the factor is
// 1.5, so the 200 x 40 bar at (100, 100) becomes 300 x 60 at (-2880 + 150, 150). Going back from
// 144 to 96, 300 from the right becomes 200, giving a right edge of 3200 - 200 = 3000.
TEST(PlaceRelativeTest, DistancesAndSizeScaleWithTheDpi) {
  const TMonitorArea Large{{-2880, 0, 0, 1560}, 144};  // 2880 x 1620 at 150 %, taskbar at the bottom
  const struct {
    const char* Name;
    RECT Bar;
    TMonitorArea From;
    TMonitorArea To;
    RECT Expected;
  } Cases[] = {
      {"96 to 144, free", {100, 100, 300, 140}, Laptop, Large, {-2730, 150, -2430, 210}},
      {"96 to 144, right and bottom snapped", {1720, 1000, 1920, 1040}, Laptop, Large, {-300, 1500, 0, 1560}},
      {"144 to 96, free from the right and the bottom",
       {-600, 1200, -300, 1260},
       Large,
       External,
       {2800, 784, 3000, 824}},
      {"an unknown DPI counts as 96",
       {100, 100, 300, 140},
       {Laptop.WorkArea, 0},
       {External.WorkArea, 0},
       {2020, 100, 2220, 140}},
  };
  for (const auto& Case : Cases) {
    const RECT Placed = Ovix::PlaceRelative(Case.Bar, Case.From, Case.To, Snap);
    EXPECT_TRUE(EqualRect(&Placed, &Case.Expected)) << Case.Name << ": " << Text(Placed);
  }
}

TEST(PlaceRelativeTest, DistancesCountFromTheWorkAreaWhereverTheTaskbarIs) {
  // The external monitor's taskbar, 40 pixels, on each edge in turn; the bar's place on the
  // laptop is 100 pixels from the work area's left and top edges, and another bar is snapped to
  // its right and bottom edges.
  const struct {
    const char* Name;
    RECT WorkArea;
  } Targets[] = {
      {"taskbar at the bottom", {1920, 0, 3200, 984}},
      {"taskbar at the top", {1920, 40, 3200, 1024}},
      {"taskbar on the left", {1960, 0, 3200, 1024}},
      {"taskbar on the right", {1920, 0, 3160, 1024}},
  };
  // The free bar is 100 from the laptop work area's left and top edges, so each target expects
  // W.left + 100 and W.top + 100. The snapped bar touches the laptop's right and bottom, so it
  // must end at W.right and W.bottom wherever the taskbar trims the area.
  for (const auto& Target : Targets) {
    const RECT& W = Target.WorkArea;
    const RECT Free = Ovix::PlaceRelative({100, 100, 300, 140}, Laptop, {W, 96}, Snap);
    const RECT FreeExpected{W.left + 100, W.top + 100, W.left + 300, W.top + 140};
    EXPECT_TRUE(EqualRect(&Free, &FreeExpected)) << Target.Name << ", free: " << Text(Free);
    const RECT Snapped = Ovix::PlaceRelative({1720, 1000, 1920, 1040}, Laptop, {W, 96}, Snap);
    const RECT SnappedExpected{W.right - 200, W.bottom - 40, W.right, W.bottom};
    EXPECT_TRUE(EqualRect(&Snapped, &SnappedExpected)) << Target.Name << ", snapped: " << Text(Snapped);
  }
  // From a laptop whose taskbar is on the left: snapped to the work area, not to the screen.
  const TMonitorArea LeftTaskbar{{48, 0, 1920, 1080}, 96};
  // The bar's left edge, 48, equals the work area's left, a distance of 0, so it snaps to 1920
  // rather than keeping 48 from the screen edge.
  const RECT Placed = Ovix::PlaceRelative({48, 300, 248, 340}, LeftTaskbar, External, Snap);
  const RECT Expected{1920, 300, 2120, 340};
  EXPECT_TRUE(EqualRect(&Placed, &Expected)) << Text(Placed);
}

// A scaled distance that would push the bar out is clamped so the bar stays inside the target. For
// example, the first bar is 1000 from Wide's left and 700 from its top, which is more than Small's
// 800 x 600 allows, so it is pushed back to 2520 and 560. A bar wider or taller than the target
// keeps its size and is aligned to the left or top edge.
TEST(PlaceRelativeTest, AlwaysEndsInsideTheOtherWorkArea) {
  const TMonitorArea Small{{1920, 0, 2720, 600}, 96};
  const TMonitorArea Wide{{0, 0, 3840, 2120}, 96};
  const struct {
    const char* Name;
    RECT Bar;
    TMonitorArea From;
    TMonitorArea To;
    RECT Expected;
  } Cases[] = {
      {"a distance larger than the other monitor", {1000, 700, 1200, 740}, Wide, Small, {2520, 560, 2720, 600}},
      {"a bar wider than the other monitor goes to its left edge",
       {2840, 100, 3840, 140},
       Wide,
       Small,
       {1920, 100, 2920, 140}},
      {"a bar taller than the other monitor goes to its top edge",
       {100, 1420, 300, 2120},
       Wide,
       Small,
       {2020, 0, 2220, 700}},
      {"a bar as wide as its work area: the left edge wins",
       {0, 100, 1920, 140},
       Laptop,
       External,
       {1920, 100, 3840, 140}},
  };
  for (const auto& Case : Cases) {
    const RECT Placed = Ovix::PlaceRelative(Case.Bar, Case.From, Case.To, Snap);
    EXPECT_TRUE(EqualRect(&Placed, &Case.Expected)) << Case.Name << ": " << Text(Placed);
  }
}

// Shifts the rectangle by the least amount needed to bring it inside, keeping its size. A
// rectangle larger than the area is aligned left and top and overhangs on the right and bottom, so
// 1500 x 1100 becomes (1920, 0)-(3420, 1100).
TEST(KeepInsideTest, MovesTheLeastAndKeepsTheSize) {
  const RECT Area{1920, 0, 3200, 984};
  const struct {
    const char* Name;
    RECT Bar;
    RECT Expected;
  } Cases[] = {
      {"inside stays", {2000, 100, 2200, 140}, {2000, 100, 2200, 140}},
      {"past the right and bottom", {3100, 980, 3300, 1020}, {3000, 944, 3200, 984}},
      {"past the left and top", {1800, -20, 2000, 20}, {1920, 0, 2120, 40}},
      {"wider and taller than the area", {1000, 500, 2500, 1600}, {1920, 0, 3420, 1100}},
  };
  for (const auto& Case : Cases) {
    const RECT Kept = Ovix::KeepInside(Case.Bar, Area);
    EXPECT_TRUE(EqualRect(&Kept, &Case.Expected)) << Case.Name << ": " << Text(Kept);
  }
}

}  // namespace
