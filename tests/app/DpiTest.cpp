// At 144 DPI every size of the bar is scaled, and so is the caption of the compact look.
#include "BarProcess.h"
#include "LogPixels.h"

#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

using namespace BarTest;

namespace {

TEST(DpiTest, At144DpiTheClientAndTheCompactShiftAreScaled) {
  TBar Bar;
  {
    // The 144 DPI setting holds only inside this block, while the bar starts; every size checked
    // below was therefore taken at start-up and kept.
    TLogPixels HighDpi(144);
    Bar = StartBar();
  }
  ASSERT_NE(Bar.Window, nullptr);
  const auto Facts = TestSupport::ReadWindowFacts(Bar.Window);
  EXPECT_EQ(Facts.ClientWidth, 291);
  EXPECT_EQ(Facts.ClientHeight, 71);

  const RECT Full = Facts.Rect;
  const int Cap = GetSystemMetricsForDpi(SM_CYCAPTION, 144);
  // If the caption were as tall at 144 DPI as at 96, the shift checked below could not tell a
  // scaled caption from an unscaled one.
  ASSERT_NE(Cap, GetSystemMetricsForDpi(SM_CYCAPTION, 96));
  // The owner is told its application lost activation, which turns the bar to the compact look.
  PostMessageW(GetWindow(Bar.Window, GW_OWNER), WM_ACTIVATEAPP, FALSE, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); }));
  const RECT Compact = TestSupport::ReadWindowFacts(Bar.Window).Rect;
  // The compact look keeps the bottom edge and drops the top by exactly the scaled caption height.
  EXPECT_EQ(Compact.top, Full.top + Cap);
  EXPECT_EQ(Compact.bottom, Full.bottom);
  PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
  EXPECT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
