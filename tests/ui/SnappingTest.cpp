// Edge snapping arithmetic: which moves snap, and where they end.
#include "ui/Snapping.h"

#include <gtest/gtest.h>

namespace {

// With a 1920 x 1080 area and a 200 x 80 bar, snapping to the right puts the bar at x 1720, and
// snapping to the bottom puts it at y 1000.
const RECT WorkArea{0, 0, 1920, 1080};
const SIZE Bar{200, 80};

// The buffer is 10. A distance below 10 joins the edge whether the bar is inside or beyond it,
// while exactly 10 does not. The corner case is 5 from the right and 5 from the bottom, so it
// joins both.
TEST(SnappingTest, EdgesNearerThanTheBufferAreJoined) {
  struct Case {
    const char* Name;
    POINT Proposed;
    POINT Expected;
  };
  const Case Cases[] = {
      {"9 from the left", {9, 500}, {0, 500}},
      {"10 from the left", {10, 500}, {10, 500}},
      {"9 beyond the left", {-9, 500}, {0, 500}},
      {"10 beyond the left", {-10, 500}, {-10, 500}},
      {"9 from the top", {700, 9}, {700, 0}},
      {"10 from the top", {700, 10}, {700, 10}},
      {"9 from the right", {1920 - 200 - 9, 500}, {1720, 500}},
      {"10 from the right", {1920 - 200 - 10, 500}, {1710, 500}},
      {"9 from the bottom", {700, 1080 - 80 - 9}, {700, 1000}},
      {"10 from the bottom", {700, 1080 - 80 - 10}, {700, 990}},
      {"a corner joins both edges", {1725, 1005}, {1720, 1000}},
      {"far from every edge", {800, 400}, {800, 400}},
  };
  for (const auto& C : Cases) {
    const POINT At = Ui::SnapToWorkArea(C.Proposed, Bar, WorkArea, 10);
    EXPECT_EQ(At.x, C.Expected.x) << C.Name;
    EXPECT_EQ(At.y, C.Expected.y) << C.Name;
  }
}

TEST(SnappingTest, TheRightEdgeWinsOverTheLeftInANarrowWorkArea) {
  const RECT Narrow{100, 0, 305, 1080};  // five pixels wider than the bar
  // x 103 is 3 from the left edge and joins 100. The right edge for the bar is 305 - 200 = 105,
  // which is 5 away, so the bar ends at 105.
  const POINT At = Ui::SnapToWorkArea({103, 500}, Bar, Narrow, 10);
  EXPECT_EQ(At.x, 105) << "left joined first, then the right edge moved it";
}

TEST(SnappingTest, TheWorkAreaOfASecondMonitorCounts) {
  const RECT Second{1920, 0, 3200, 1024};
  // The second monitor's edges are at 1920 and 1024, not at zero. The proposal is 5 from the left
  // and 3 from the bottom.
  const POINT At = Ui::SnapToWorkArea({1925, 1024 - 80 - 3}, Bar, Second, 10);
  EXPECT_EQ(At.x, 1920);
  EXPECT_EQ(At.y, 1024 - 80);
}

// A move whose size equals the bar's 200 x 80, or has SWP_NOSIZE, snaps. A changed size or
// SWP_NOMOVE does not. A move to (0, 0) does not snap, while (0, 7) does.
TEST(SnappingTest, OnlyMovesThatKeepTheSizeSnap) {
  struct Case {
    const char* Name;
    WINDOWPOS Pos;
    bool Snaps;
  };
  const Case Cases[] = {
      {"a move with the size flag off and the same size", {nullptr, nullptr, 5, 5, 200, 80, 0}, true},
      {"a move without a size", {nullptr, nullptr, 5, 5, 0, 0, SWP_NOSIZE}, true},
      {"a move that also resizes", {nullptr, nullptr, 5, 5, 200, 60, 0}, false},
      {"a size change in place", {nullptr, nullptr, 0, 0, 220, 80, SWP_NOMOVE}, false},
      {"no move at all", {nullptr, nullptr, 5, 5, 0, 0, SWP_NOMOVE | SWP_NOSIZE}, false},
      {"a move to the origin", {nullptr, nullptr, 0, 0, 0, 0, SWP_NOSIZE}, false},
      {"a move to the left edge only", {nullptr, nullptr, 0, 7, 0, 0, SWP_NOSIZE}, true},
  };
  for (const auto& C : Cases) EXPECT_EQ(Ui::IsSnappableMove(C.Pos, Bar), C.Snaps) << C.Name;
}

}  // namespace
