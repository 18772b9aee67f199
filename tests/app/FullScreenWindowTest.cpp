// Which windows count as full-screen on a monitor, with windows of the test's own.
#include "app/FullScreenWatcher.h"

#include "tests/helpers/TestWindow.h"

#include <gtest/gtest.h>

namespace {

using HelperTests::TTestWindow;

// The covering rectangle must reach every edge of the monitor, or go past it. Right and bottom are
// exclusive, so being one pixel short on any side fails, while a rectangle spanning both monitors
// still counts.
TEST(CoversMonitorTest, TheClientAreaMustCoverTheWholeMonitor) {
  const RECT Monitor{1920, 0, 3200, 1024};
  const struct {
    const char* Name;
    RECT Area;
    bool Covers;
  } Cases[] = {{"exactly", Monitor, true},
               {"larger on every side", {1910, -10, 3210, 1034}, true},
               {"one pixel short at the right", {1920, 0, 3199, 1024}, false},
               {"one pixel short at the top", {1920, 1, 3200, 1024}, false},
               {"one pixel short at the left", {1921, 0, 3200, 1024}, false},
               {"one pixel short at the bottom", {1920, 0, 3200, 1023}, false},
               {"the neighbouring monitor", {0, 0, 1920, 1080}, false},
               {"both monitors", {0, 0, 3200, 1080}, true},
               {"empty", {0, 0, 0, 0}, false}};
  for (const auto& Case : Cases) EXPECT_EQ(CoversMonitor(Case.Area, Monitor), Case.Covers) << Case.Name;
}

class FullScreenWindowTest : public ::testing::Test {
 protected:
  // The primary monitor is the one containing the origin. Width and height are its screen size, so
  // the test windows can match it exactly.
  HMONITOR Primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  const int Width = GetSystemMetrics(SM_CXSCREEN);
  const int Height = GetSystemMetrics(SM_CYSCREEN);
};

TEST_F(FullScreenWindowTest, ABorderlessWindowOverTheMonitorIsFullScreen) {
  // A visible borderless popup exactly the screen's size counts. The same window, once hidden,
  // must no longer count.
  TTestWindow Window({0, 0, Width, Height}, WS_POPUP | WS_VISIBLE);
  EXPECT_TRUE(IsFullScreenWindow(Window.Get(), Primary));
  ShowWindow(Window.Get(), SW_HIDE);
  EXPECT_FALSE(IsFullScreenWindow(Window.Get(), Primary)) << "hidden";
}

TEST_F(FullScreenWindowTest, WindowsThatLeaveSomeOfTheMonitorAreNot) {
  TTestWindow Short({0, 0, Width, Height - 1}, WS_POPUP | WS_VISIBLE);
  EXPECT_FALSE(IsFullScreenWindow(Short.Get(), Primary)) << "one row short";

  // Its frame reaches beyond the screen, but the caption takes the top of the monitor.
  TTestWindow Maximised({100, 100, 500, 400}, WS_OVERLAPPEDWINDOW);
  ShowWindow(Maximised.Get(), SW_SHOWMAXIMIZED);
  // Asserted, so that this case really checks a maximised window and not one the system left at
  // its first size.
  ASSERT_TRUE(IsZoomed(Maximised.Get()));
  EXPECT_FALSE(IsFullScreenWindow(Maximised.Get(), Primary)) << "maximised";

  TTestWindow Minimised({0, 0, Width, Height}, WS_POPUP | WS_VISIBLE);
  // Minimised without being activated. It was created covering the screen, yet a minimised window
  // must not count.
  ShowWindow(Minimised.Get(), SW_SHOWMINNOACTIVE);
  EXPECT_FALSE(IsFullScreenWindow(Minimised.Get(), Primary)) << "minimised";
}

TEST_F(FullScreenWindowTest, TheDesktopIsNoProgram) {
  // The desktop and shell windows span the monitor but are no program. GetShellWindow can return
  // null when there is no shell, hence the check. A null handle must also give false.
  EXPECT_FALSE(IsFullScreenWindow(GetDesktopWindow(), Primary));
  if (HWND Shell = GetShellWindow()) {
    EXPECT_FALSE(IsFullScreenWindow(Shell, Primary));
  }
  EXPECT_FALSE(IsFullScreenWindow(nullptr, Primary));
}

}  // namespace
