// The placement arithmetic, fed with rectangles directly.
#include "helpers/Placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using Ovix::TBounds;

// The shell's ABE_ constants map to the unit's te values. Anything else, including 4 and the
// all-ones value, gives -1.
TEST(MapAppBarEdgeTest, MapsTheShellsEdgesToTheUnitsNumbering) {
  const struct {
    UINT Edge;
    int Expected;
  } Cases[] = {
      {ABE_LEFT, Ovix::teLeft},
      {ABE_TOP, Ovix::teTop},
      {ABE_RIGHT, Ovix::teRight},
      {ABE_BOTTOM, Ovix::teBottom},
      {4, -1},
      {0xFFFFFFFF, -1},
  };
  for (const auto& Case : Cases) EXPECT_EQ(Ovix::MapAppBarEdge(Case.Edge), Case.Expected) << "edge " << Case.Edge;
}

// Each work area lacks a 40-pixel taskbar strip on one side. Widening by the taskbar on that edge
// must give back the whole 1920 x 1080 monitor, (0, 0)-(1920, 1080).
TEST(WidenWorkAreaTest, GivesBackTheTaskbarsStripOnEachEdge) {
  // A 1920 x 1080 monitor with a taskbar 40 pixels thick on each edge in turn.
  const struct {
    const char* Name;
    RECT WorkArea;
    RECT Taskbar;
    int Edge;
  } Cases[] = {
      {"bottom", {0, 0, 1920, 1040}, {0, 1040, 1920, 1080}, Ovix::teBottom},
      {"top", {0, 40, 1920, 1080}, {0, 0, 1920, 40}, Ovix::teTop},
      {"left", {40, 0, 1920, 1080}, {0, 0, 40, 1080}, Ovix::teLeft},
      {"right", {0, 0, 1880, 1080}, {1880, 0, 1920, 1080}, Ovix::teRight},
  };
  for (const auto& Case : Cases) {
    const RECT Area = Ovix::WidenWorkArea(Case.WorkArea, Case.Taskbar, Case.Edge);
    EXPECT_EQ(Area.left, 0) << Case.Name;
    EXPECT_EQ(Area.top, 0) << Case.Name;
    EXPECT_EQ(Area.right, 1920) << Case.Name;
    EXPECT_EQ(Area.bottom, 1080) << Case.Name;
  }
}

TEST(WidenWorkAreaTest, AnUnknownEdgeLeavesTheWorkAreaAsItIs) {
  const RECT WorkArea{0, 0, 1920, 1040};
  // -1 is what MapAppBarEdge returns for an unknown edge; 4 and 99 lie beyond the four known
  // edges.
  for (int Edge : {-1, 4, 99}) {
    const RECT Area = Ovix::WidenWorkArea(WorkArea, {0, 1040, 1920, 1080}, Edge);
    EXPECT_TRUE(EqualRect(&Area, &WorkArea)) << "edge " << Edge;
  }
}

// The window is at X 300, Y 200 and is 200 x 80. Edge placements keep the size and move one or
// both coordinates: plRight gives X = 1920 - 200 = 1720, plBottom gives Y = 1080 - 80 = 1000, and
// plCenter gives (1920 - 200) / 2 = 860 and (1080 - 80) / 2 = 500. The half placements ignore the
// window's size and take half the area, 960 or 540.
TEST(PlaceBoundsTest, EveryPlacementOnAFullHdMonitor) {
  const RECT Area{0, 0, 1920, 1080};
  const TBounds Window{300, 200, 200, 80};
  const struct {
    Ovix::TPlacement Placement;
    TBounds Expected;
  } Cases[] = {
      {Ovix::plFullHeight, {300, 0, 200, 1080}}, {Ovix::plFullWidth, {0, 200, 1920, 80}},
      {Ovix::plTop, {300, 0, 200, 80}},          {Ovix::plBottom, {300, 1000, 200, 80}},
      {Ovix::plLeft, {0, 200, 200, 80}},         {Ovix::plRight, {1720, 200, 200, 80}},
      {Ovix::plTopLeft, {0, 0, 200, 80}},        {Ovix::plTopRight, {1720, 0, 200, 80}},
      {Ovix::plBottomLeft, {0, 1000, 200, 80}},  {Ovix::plBottomRight, {1720, 1000, 200, 80}},
      {Ovix::plCenter, {860, 500, 200, 80}},     {Ovix::plTopHalf, {0, 0, 1920, 540}},
      {Ovix::plBottomHalf, {0, 540, 1920, 540}}, {Ovix::plLeftHalf, {0, 0, 960, 1080}},
      {Ovix::plRightHalf, {960, 0, 960, 1080}},
  };
  for (const auto& Case : Cases) {
    const TBounds B = Ovix::PlaceBounds(Window, Area, Case.Placement);
    EXPECT_EQ(B, Case.Expected) << "placement " << Case.Placement << " gave " << B.X << "," << B.Y << " " << B.W << "x"
                                << B.H;
  }
}

TEST(PlaceBoundsTest, ABottomTaskbarWidenedBackCentresAsOnTheBareMonitor) {
  // After widening, the area is the bare monitor, so centring gives 860, 500 again. The window's
  // own position (5, 7) plays no part.
  const RECT Area = Ovix::WidenWorkArea({0, 0, 1920, 1040}, {0, 1040, 1920, 1080}, Ovix::teBottom);
  EXPECT_EQ(Ovix::PlaceBounds({5, 7, 200, 80}, Area, Ovix::plCenter), (TBounds{860, 500, 200, 80}));
}

TEST(PlaceBoundsTest, TheEdgesFollowTheWorkAreaNotTheScreen) {
  // A work area that does not start at the origin: the edge placements use its sides.
  const RECT Area{40, 30, 1920, 1080};
  const TBounds Window{300, 200, 200, 80};
  const struct {
    Ovix::TPlacement Placement;
    TBounds Expected;
  } Cases[] = {
      {Ovix::plFullHeight, {300, 30, 200, 1050}}, {Ovix::plFullWidth, {40, 200, 1880, 80}},
      {Ovix::plTopLeft, {40, 30, 200, 80}},       {Ovix::plBottomRight, {1720, 1000, 200, 80}},
      {Ovix::plLeftHalf, {40, 30, 960, 1050}},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Ovix::PlaceBounds(Window, Area, Case.Placement), Case.Expected) << "placement " << Case.Placement;
}

TEST(PlaceBoundsTest, OddSizesTruncateTowardZero) {
  // Width 1281 centres at (1281 - 200) / 2 = 540.5, truncated to 540, and height 1023 at (1023 -
  // 100) / 2 = 461.5, truncated to 461. The right half is 1281 / 2 = 640 wide and starts at 640.
  const RECT Area{0, 0, 1281, 1023};
  EXPECT_EQ(Ovix::PlaceBounds({0, 0, 200, 100}, Area, Ovix::plCenter), (TBounds{540, 461, 200, 100}));
  EXPECT_EQ(Ovix::PlaceBounds({0, 0, 200, 100}, Area, Ovix::plRightHalf), (TBounds{640, 0, 640, 1023}));
  // A window wider than the area: the centre's left edge is negative and rounds up, toward zero.
  EXPECT_EQ(Ovix::PlaceBounds({0, 0, 1290, 1030}, Area, Ovix::plCenter), (TBounds{-4, -3, 1290, 1030}));
}

// These numbers lie outside the placements listed above. Each one must return the window's bounds
// unchanged, negative X included.
TEST(PlaceBoundsTest, NumbersAboveTheLastPlacementKeepTheBounds) {
  const TBounds Window{-50, 700, 321, 123};
  for (int Number : {15, 16, 255, INT_MAX, -1})
    EXPECT_EQ(Ovix::PlaceBounds(Window, {0, 0, 1920, 1080}, static_cast<Ovix::TPlacement>(Number)), Window)
        << "number " << Number;
}

TEST(OffScreenTestPointsTest, CornersThenCentreInTheirOrder) {
  // The input is X 100, Y 50, W 301, H 201. The corners are (X, Y), (X+W, Y+H) = (401, 251), (X+W,
  // Y) and (X, Y+H). The centre is X + W/2 = 250, Y + H/2 = 150 after truncation.
  const auto Points = Ovix::GetOffScreenTestPoints({100, 50, 301, 201});
  const POINT Expected[] = {{100, 50}, {401, 251}, {401, 50}, {100, 251}, {250, 150}};
  for (size_t I = 0; I < Points.size(); ++I) {
    EXPECT_EQ(Points[I].x, Expected[I].x) << "point " << I;
    EXPECT_EQ(Points[I].y, Expected[I].y) << "point " << I;
  }
}

TEST(OffScreenTestPointsTest, TheCentreTruncatesTowardZeroForNegativeSizes) {
  // W -5 halves to -2 and H -7 to -3, truncating toward zero, so the centre is 10 - 2 = 8 and 10 -
  // 3 = 7.
  const auto Points = Ovix::GetOffScreenTestPoints({10, 10, -5, -7});
  EXPECT_EQ(Points[4].x, 8);
  EXPECT_EQ(Points[4].y, 7);
}

TEST(OffScreenTestPointsTest, SumsPastTheIntegerRangeAreClamped) {
  // X + W = INT_MAX + 90 and Y + H = INT_MIN - 90 would overflow, and so would the centre's X + 50
  // and Y - 50. These sums clamp to the LONG limits, which equal the int limits on Windows. Point
  // 0 adds nothing, so it keeps the input value.
  const auto Points = Ovix::GetOffScreenTestPoints({INT_MAX - 10, INT_MIN + 10, 100, -100});
  EXPECT_EQ(Points[1].x, LONG_MAX);
  EXPECT_EQ(Points[1].y, LONG_MIN);
  EXPECT_EQ(Points[4].x, LONG_MAX);
  EXPECT_EQ(Points[4].y, LONG_MIN);
  EXPECT_EQ(Points[0].x, INT_MAX - 10);
}

}  // namespace
