// Which windows count as full-screen on a monitor, with windows of the test's own and of
// another process.
#include "system/FullScreenWatcher.h"

#include "tests/helpers/TestWindow.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using HelperTests::TTestWindow;
using TestSupport::TestProcess;

// The cases show the rule: each edge of the area must reach or pass the matching edge of the
// monitor, so one pixel short on any side fails, while an area over both monitors still covers the
// right-hand one.
TEST(CoversMonitorTest, TheClientAreaMustCoverTheWholeMonitor) {
  // A monitor 1280 by 1024 to the right of a 1920-wide one, so its left edge is not at zero.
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

// Oversized sticks out 4 pixels on every side, as a maximised frame does. Maximised, it counts
// only when the style has neither WS_CAPTION nor WS_THICKFRAME; not maximised, it counts.
TEST(FullScreenShapeTest, OnlyAShownWindowOverTheMonitorWithoutTheFrameOfAMaximisedOneCounts) {
  const RECT Monitor{0, 0, 1920, 1080};
  const RECT Oversized{-4, -4, 1924, 1084};
  const LONG_PTR Popup = WS_POPUP | WS_VISIBLE;
  const LONG_PTR Ordinary = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  // Builds a visible shape from a style and a rectangle; every field not set here keeps its
  // default.
  const auto Shape = [](LONG_PTR Style, RECT Rect, bool Maximised = false) {
    TWindowShape Result;
    Result.Visible = true;
    Result.Maximised = Maximised;
    Result.Style = Style;
    Result.WindowRect = Rect;
    return Result;
  };
  // Copies a shape and changes it, so each edge case differs from a full-screen base in that one
  // field.
  const auto With = [](TWindowShape Result, auto Change) {
    Change(Result);
    return Result;
  };
  const struct {
    const char* Name;
    TWindowShape Window;
    bool FullScreen;
  } Cases[] = {
      {"a borderless window over the monitor", Shape(Popup, Monitor), true},
      {"a borderless window one row short", Shape(Popup, {0, 0, 1920, 1079}), false},
      {"a borderless window maximised", Shape(Popup, Monitor, true), true},
      {"an ordinary window moved so its frame lies off the monitor", Shape(Ordinary, Oversized), true},
      {"a maximised window drawing its own title bar", Shape(Ordinary, Oversized, true), false},
      {"a maximised window with a caption only", Shape(WS_POPUP | WS_CAPTION, Oversized, true), false},
      {"a maximised window with a sizing frame only", Shape(WS_POPUP | WS_THICKFRAME, Oversized, true), false},
      {"a maximised window with a border but no caption", Shape(WS_POPUP | WS_BORDER, Oversized, true), true},
      {"hidden", With(Shape(Popup, Monitor), [](TWindowShape& W) { W.Visible = false; }), false},
      {"minimised", With(Shape(Popup, Monitor), [](TWindowShape& W) { W.Minimised = true; }), false},
      {"the desktop", With(Shape(Popup, Monitor), [](TWindowShape& W) { W.DesktopOrShell = true; }), false},
      {"cloaked, on another virtual desktop", With(Shape(Popup, Monitor), [](TWindowShape& W) { W.Cloaked = true; }),
       false},
      {"drawn over the monitor inside its invisible borders",
       With(Shape(Ordinary, Oversized), [&](TWindowShape& W) { W.FrameBounds = Monitor; }), true},
      {"its invisible borders alone reach the monitor's edges",
       With(Shape(Ordinary, Oversized),
            [](TWindowShape& W) {
              // The drawn frame stops 3 pixels short on the left, the right and the bottom, so
              // when FrameBounds is given it decides against the oversized WindowRect.
              W.FrameBounds = RECT{3, 0, 1917, 1077};
            }),
       false},
  };
  for (const auto& Case : Cases) EXPECT_EQ(IsFullScreenShape(Case.Window, Monitor), Case.FullScreen) << Case.Name;
}

class FullScreenWindowTest : public ::testing::Test {
 protected:
  // Primary is the monitor holding the point 0,0; Width and Height are the primary screen's size,
  // so the windows below cover it exactly.
  HMONITOR Primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  const int Width = GetSystemMetrics(SM_CXSCREEN);
  const int Height = GetSystemMetrics(SM_CYSCREEN);
};

TEST_F(FullScreenWindowTest, ABorderlessWindowOverTheMonitorIsFullScreen) {
  TTestWindow Window({0, 0, Width, Height}, WS_POPUP | WS_VISIBLE);
  EXPECT_TRUE(IsFullScreenWindow(Window.Get(), Primary));
  // The live window is read at each call, so hiding it is enough to change the answer.
  ShowWindow(Window.Get(), SW_HIDE);
  EXPECT_FALSE(IsFullScreenWindow(Window.Get(), Primary)) << "hidden";
}

// Tells what Wine's compositor never does: that a window is cloaked.
class TCloakingCompositor : public TCompositor {
 public:
  bool Cloaked(HWND Wnd) override { return Wnd == CloakedWindow; }
  std::optional<RECT> FrameBounds(HWND) override { return std::nullopt; }
  HWND CloakedWindow = nullptr;
};

// As a full-screen program on another virtual desktop: the system keeps it off the screen, so
// the bar stays.
TEST_F(FullScreenWindowTest, ACloakedWindowOverTheMonitorIsNot) {
  TTestWindow Window({0, 0, Width, Height}, WS_POPUP | WS_VISIBLE);
  TCloakingCompositor Compositor;
  EXPECT_TRUE(IsFullScreenWindow(Window.Get(), Primary, Compositor)) << "not cloaked";
  // The same window and compositor change their answer only by naming the window as cloaked.
  Compositor.CloakedWindow = Window.Get();
  EXPECT_FALSE(IsFullScreenWindow(Window.Get(), Primary, Compositor));
}

TEST_F(FullScreenWindowTest, WindowsThatLeaveSomeOfTheMonitorAreNot) {
  // Height - 1 leaves the bottom row of the monitor uncovered.
  TTestWindow Short({0, 0, Width, Height - 1}, WS_POPUP | WS_VISIBLE);
  EXPECT_FALSE(IsFullScreenWindow(Short.Get(), Primary)) << "one row short";

  // Its frame reaches beyond the screen, but the caption takes the top of the monitor.
  TTestWindow Maximised({100, 100, 500, 400}, WS_OVERLAPPEDWINDOW);
  ShowWindow(Maximised.Get(), SW_SHOWMAXIMIZED);
  // Confirms that the system maximised the window; without it the expectation below could pass
  // only because the window is small.
  ASSERT_TRUE(IsZoomed(Maximised.Get()));
  EXPECT_FALSE(IsFullScreenWindow(Maximised.Get(), Primary)) << "maximised";

  TTestWindow Minimised({0, 0, Width, Height}, WS_POPUP | WS_VISIBLE);
  // SW_SHOWMINNOACTIVE minimises without activating; the window was made over the whole monitor,
  // so only the minimised state turns the answer.
  ShowWindow(Minimised.Get(), SW_SHOWMINNOACTIVE);
  EXPECT_FALSE(IsFullScreenWindow(Minimised.Get(), Primary)) << "minimised";
}

// As a browser, an editor or a terminal maximised: its client area covers the whole monitor.
TEST_F(FullScreenWindowTest, AMaximisedWindowThatDrawsItsOwnTitleBarIsNot) {
  // A window of another process, found by its title; the assertions below establish that it comes
  // up maximised with a client area over the whole monitor.
  auto Browser = TestProcess::Start(TestSupport::ToWindowsPath(FIXTURE_WINDOW_EXE), L"\"Own title bar\" selfdrawn");
  ASSERT_TRUE(Browser);
  HWND Wnd = Browser->WaitForWindow(L"Own title bar");
  ASSERT_NE(Wnd, nullptr);
  ASSERT_TRUE(IsZoomed(Wnd));
  RECT Client{};
  GetClientRect(Wnd, &Client);
  // With a null target the two corners of the client rectangle become screen coordinates, to
  // compare with the monitor.
  MapWindowPoints(Wnd, nullptr, reinterpret_cast<POINT*>(&Client), 2);
  ASSERT_TRUE(CoversMonitor(Client, {0, 0, Width, Height})) << "its client area covers the monitor";
  EXPECT_FALSE(IsFullScreenWindow(Wnd, Primary));
}

TEST_F(FullScreenWindowTest, TheDesktopIsNoProgram) {
  EXPECT_FALSE(IsFullScreenWindow(GetDesktopWindow(), Primary));
  // GetShellWindow can return null, and then that check is skipped.
  if (HWND Shell = GetShellWindow()) {
    EXPECT_FALSE(IsFullScreenWindow(Shell, Primary));
  }
  EXPECT_FALSE(IsFullScreenWindow(nullptr, Primary));
}

}  // namespace
