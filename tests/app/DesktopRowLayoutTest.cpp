// The row of desktop buttons: how many, from which desktop, how wide, and where the bar's left
// edge goes when the row changes its width.
#include "app/DesktopRowLayout.h"

#include <gtest/gtest.h>

namespace {

// Count is the desktops capped at 12, and Width is Count * 24; off, or with 0 desktops, all three
// are 0. First stays 0 until the current desktop is past the twelfth, then becomes Current - 11 so
// the current one ends the row. With 20 desktops and 14 current, First is 3 and the row shows
// desktops 3 to 14.
TEST(DesktopRowLayoutTest, TheRowHoldsAtMostTwelveAndAlwaysTheCurrentDesktop) {
  const struct {
    const char* Name;
    bool On;
    int Desktops;
    int Current;
    TDesktopRowLayout Layout;
  } Cases[] = {
      {"off", false, 4, 1, {0, 0, 0}},
      {"unknown", true, 0, 0, {0, 0, 0}},
      {"one desktop", true, 1, 0, {0, 1, 24}},
      {"four", true, 4, 3, {0, 4, 96}},
      {"twelve, the last current", true, 12, 11, {0, 12, 288}},
      {"twenty, the first current", true, 20, 0, {0, 12, 288}},
      {"twenty, the twelfth current", true, 20, 11, {0, 12, 288}},
      {"twenty, the thirteenth current", true, 20, 12, {1, 12, 288}},
      {"twenty, the fifteenth current", true, 20, 14, {3, 12, 288}},
      {"twenty, the last current", true, 20, 19, {8, 12, 288}},
  };
  for (const auto& Case : Cases) {
    const TDesktopRowLayout Layout = LayOutDesktopRow(Case.On, Case.Desktops, Case.Current);
    EXPECT_EQ(Layout.First, Case.Layout.First) << Case.Name;
    EXPECT_EQ(Layout.Count, Case.Layout.Count) << Case.Name;
    EXPECT_EQ(Layout.Width, Case.Layout.Width) << Case.Name;
    // The containment checks apply only to a row that exists; with Count 0 there is no range to
    // hold the current desktop.
    if (Layout.Count > 0) {
      EXPECT_GE(Case.Current, Layout.First) << Case.Name << ": the current desktop is in the row";
      EXPECT_LT(Case.Current, Layout.First + Layout.Count) << Case.Name << ": the current desktop is in the row";
    }
  }
}

// A bar whose right equals the work area's right keeps it, so the new left is right - NewWidth
// (1920 - 296 = 1624 when growing, 1920 - 200 = 1720 when shrinking). Any other bar keeps its left
// unless the new width would cross the right edge: 1700 + 296 = 1996 > 1920 gives 1624. A bar
// wider than the area ends at the area's left, 0 rather than 1920 - 2000 = -80.
TEST(DesktopRowLayoutTest, ABarAtTheRightEdgeKeepsItAndAnyOtherKeepsItsLeftEdgeOnItsMonitor) {
  const RECT Primary{0, 0, 1920, 1040};
  const RECT Second{1920, 0, 3200, 1024};
  const struct {
    const char* Name;
    RECT Bar;
    int NewWidth;
    RECT WorkArea;
    int Left;
  } Cases[] = {
      {"in the middle, growing", {500, 300, 700, 369}, 296, Primary, 500},
      {"in the middle, shrinking", {500, 300, 796, 369}, 200, Primary, 500},
      {"at the left edge", {0, 300, 200, 369}, 296, Primary, 0},
      {"at the right edge, growing", {1720, 300, 1920, 369}, 296, Primary, 1624},
      {"at the right edge, shrinking", {1624, 300, 1920, 369}, 200, Primary, 1720},
      {"near the right edge, growing past it", {1700, 300, 1900, 369}, 296, Primary, 1624},
      {"one pixel in from the right edge", {1719, 300, 1919, 369}, 296, Primary, 1624},
      {"at the second monitor's right edge", {3000, 0, 3200, 69}, 488, Second, 2712},
      {"at the second monitor's left edge", {1920, 0, 2120, 69}, 488, Second, 1920},
      {"wider than the monitor", {0, 0, 200, 69}, 2000, Primary, 0},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(ResizedBarLeft(Case.Bar, Case.NewWidth, Case.WorkArea), Case.Left) << Case.Name;
}

}  // namespace
