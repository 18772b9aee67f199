// Placement where the display has a second monitor beside the primary one.
#include "helpers/Ovix.h"
#include "tests/helpers/TestWindow.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using HelperTests::TTestWindow;

// Enumeration callback: it returns TRUE to go on past the primary monitor and past any monitor
// whose info cannot be read, and on the first other monitor it writes that monitor's rectangle
// into the optional that Param points to and returns FALSE to stop.
BOOL CALLBACK KeepSecondary(HMONITOR Monitor, HDC, LPRECT, LPARAM Param) noexcept {
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  if (!GetMonitorInfoW(Monitor, &Info) || (Info.dwFlags & MONITORINFOF_PRIMARY)) return TRUE;
  *reinterpret_cast<std::optional<RECT>*>(Param) = Info.rcMonitor;
  return FALSE;
}

std::optional<RECT> SecondaryMonitor() {
  std::optional<RECT> Found;
  EnumDisplayMonitors(nullptr, nullptr, KeepSecondary, reinterpret_cast<LPARAM>(&Found));
  return Found;
}

RECT Bounds(int X, int Y, int W, int H) { return {X, Y, X + W, Y + H}; }

class TwoMonitorTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto Found = SecondaryMonitor();
    if (!Found) GTEST_SKIP() << "the display shows one monitor";
    S = *Found;
    // The primary monitor's top-left corner is the origin of screen coordinates, so its size alone
    // gives its rectangle.
    Primary = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  RECT S{};
  RECT Primary{};
};

TEST_F(TwoMonitorTest, AWindowWhollyOnTheSecondMonitorIsOnScreenAndStays) {
  const RECT Start = Bounds(S.left + 40, S.top + 30, 200, 80);
  EXPECT_FALSE(Ovix::IsWindowOffScreen(Start.left, Start.top, 200, 80));
  TTestWindow Wnd(Start);
  Ovix::EnsureWindowOnScreen(Wnd.Get());
  const RECT After = Wnd.Rect();
  EXPECT_TRUE(EqualRect(&After, &Start));
}

TEST_F(TwoMonitorTest, AWindowBeyondTheSecondMonitorIsCentredOnThePrimaryOne) {
  // Below the second monitor and right of the primary one: inside no monitor.
  const RECT Start = Bounds(S.left + 10, S.bottom + 5, 20, 20);
  // Checks the premise before the real check: if some monitor covered this point, the case would
  // not test an off-screen window, so the test fails here instead.
  ASSERT_EQ(MonitorFromPoint({Start.left, Start.top}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_TRUE(Ovix::IsWindowOffScreen(Start.left, Start.top, 20, 20));
  TTestWindow Wnd(Start);
  Ovix::EnsureWindowOnScreen(Wnd.Get());
  const RECT After = Wnd.Rect();
  // One pixel of slack absorbs the rounding of integer halving when a size is odd.
  EXPECT_NEAR((After.left + After.right) / 2, (Primary.left + Primary.right) / 2, 1);
  EXPECT_NEAR((After.top + After.bottom) / 2, (Primary.top + Primary.bottom) / 2, 1);
}

TEST_F(TwoMonitorTest, ACornerOnTheSecondMonitorIsEnough) {
  // Hangs off the second monitor's far right; only its top-left corner is on it.
  EXPECT_FALSE(Ovix::IsWindowOffScreen(S.right - 1, S.top + 10, 300, 100));
  EXPECT_TRUE(Ovix::IsWindowOffScreen(S.right, S.top + 10, 300, 100));
}

}  // namespace
