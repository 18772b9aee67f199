// Docked controls share the client area: left ones from the left, right ones from the right.
#include "ui/Docking.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Rects are compared field by field because the expected values are given as plain RECT values.
bool SameRect(const RECT& A, const RECT& B) {
  return A.left == B.left && A.top == B.top && A.right == B.right && A.bottom == B.bottom;
}

// The expected rects treat each item's bounds as left, top, width and height, scaled by Dpi/96. At
// 144 each left item is 64 × 1.5 = 96 wide, giving 0–96 and 96–192, and the right item sits at 291
// − 96 = 195. The strip left between them is 2, 3 and 4 wide.
TEST(DockingTest, TwoLeftAndOneRightLeaveAStripBetween) {
  const std::vector<Ui::TDockItem> Items = {
      {Ui::alLeft, {0, 0, 64, 47}}, {Ui::alLeft, {64, 0, 64, 47}}, {Ui::alRight, {130, 0, 64, 47}}};
  struct Case {
    UINT Dpi;
    SIZE Client;
    std::vector<RECT> Expected;
  };
  const Case Cases[] = {
      {96, {194, 47}, {{0, 0, 64, 47}, {64, 0, 128, 47}, {130, 0, 194, 47}}},
      {144, {291, 71}, {{0, 0, 96, 71}, {96, 0, 192, 71}, {195, 0, 291, 71}}},
      {192, {388, 94}, {{0, 0, 128, 94}, {128, 0, 256, 94}, {260, 0, 388, 94}}},
  };
  for (const auto& C : Cases) {
    const auto Rects = Ui::ArrangeDocked(Items, C.Client, C.Dpi);
    ASSERT_EQ(Rects.size(), C.Expected.size());
    for (size_t I = 0; I < Rects.size(); ++I) EXPECT_TRUE(SameRect(Rects[I], C.Expected[I])) << C.Dpi << " item " << I;
  }
}

// At 144 the loose item becomes left 15 and top 30, 45 wide and 60 tall, giving 15, 30, 60, 90.
// The right item is 50 × 1.5 = 75 wide, so it starts at 300 − 75 = 225, and it fills the client
// height of 200 in place of its own height of 5.
TEST(DockingTest, DockedItemsTakeTheClientHeightAndLooseOnesKeepTheirScaledBounds) {
  const std::vector<Ui::TDockItem> Items = {{Ui::alNone, {10, 20, 30, 40}}, {Ui::alRight, {0, 0, 50, 5}}};
  const auto Rects = Ui::ArrangeDocked(Items, {300, 200}, 144);
  EXPECT_TRUE(SameRect(Rects[0], {15, 30, 60, 90}));
  EXPECT_TRUE(SameRect(Rects[1], {225, 0, 300, 200}));
}

}  // namespace
