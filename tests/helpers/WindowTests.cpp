// Window style and placement on hidden windows of the test's own.
#include "helpers/Ovix.h"
#include "tests/helpers/TestWindow.h"

#include <gtest/gtest.h>

namespace {

using HelperTests::TTestWindow;

// The primary monitor's full rectangle, taskbar included (rcMonitor, not rcWork); the point (0, 0)
// lies on the primary monitor.
RECT PrimaryMonitor() {
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &Info);
  return Info.rcMonitor;
}

// Converts left, top, width and height to a RECT with exclusive right and bottom, e.g. Bounds(100,
// -120, 300, 200) gives {100, -120, 400, 80}.
RECT Bounds(int X, int Y, int W, int H) { return {X, Y, X + W, Y + H}; }

// EqualRect returns a BOOL; comparing it with FALSE turns it into a bool for the expectations.
bool SameRect(const RECT& A, const RECT& B) { return EqualRect(&A, &B) != FALSE; }

TEST(SetToolWindowStyleTest, AddsTheToolStyleAndKeepsTheOthers) {
  // Both extended styles are set first, so the test can see that the tool style is added while
  // they stay set.
  TTestWindow Wnd(Bounds(100, 100, 200, 80), WS_POPUP, WS_EX_LAYERED | WS_EX_TOPMOST);
  Ovix::SetToolWindowStyle(Wnd.Get());
  const LONG_PTR ExStyle = GetWindowLongPtrW(Wnd.Get(), GWL_EXSTYLE);
  EXPECT_TRUE(ExStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(ExStyle & WS_EX_LAYERED);
  EXPECT_TRUE(ExStyle & WS_EX_TOPMOST);
}

TEST(GetWindowBoundsTest, ReadsLeftTopWidthAndHeight) {
  // A negative top checks that a position above the primary monitor's origin is read back
  // unchanged.
  TTestWindow Wnd(Bounds(100, -120, 300, 200));
  int X = 0, Y = 0, W = 0, H = 0;
  ASSERT_TRUE(Ovix::GetWindowBounds(Wnd.Get(), X, Y, W, H));
  EXPECT_EQ(X, 100);
  EXPECT_EQ(Y, -120);
  EXPECT_EQ(W, 300);
  EXPECT_EQ(H, 200);
  RECT R{};
  ASSERT_TRUE(Ovix::GetUsableWindowRect(Wnd.Get(), R));
  EXPECT_TRUE(SameRect(R, Bounds(100, -120, 300, 200)));
}

TEST(GetWindowBoundsTest, AMinimisedOrVanishedWindowLeavesTheOutputsAlone) {
  TTestWindow Minimised(Bounds(100, 100, 300, 200));
  ShowWindow(Minimised.Get(), SW_SHOWMINNOACTIVE);
  HWND Gone = nullptr;
  {
    // Gone keeps this handle after the wrapper that owns the window leaves the inner scope, which
    // gives the "destroyed" case.
    TTestWindow Vanished(Bounds(100, 100, 300, 200));
    Gone = Vanished.Get();
  }
  const struct {
    const char* Name;
    HWND Wnd;
  } Cases[] = {{"minimised", Minimised.Get()}, {"destroyed", Gone}, {"null", nullptr}};
  for (const auto& Case : Cases) {
    // The outputs start at 7, so a failing call that wrote anything to them, even zero, would
    // show.
    int X = 7, Y = 7, W = 7, H = 7;
    EXPECT_FALSE(Ovix::GetWindowBounds(Case.Wnd, X, Y, W, H)) << Case.Name;
    EXPECT_TRUE(X == 7 && Y == 7 && W == 7 && H == 7) << Case.Name;
    RECT R{};
    EXPECT_FALSE(Ovix::GetUsableWindowRect(Case.Wnd, R)) << Case.Name;
  }
}

TEST(GetTaskbarEdgeTest, TheEdgeAndTheRectangleAgree) {
  // Odd values that a taskbar would not give, so a rectangle left as it was can be told from one
  // the call filled in.
  const RECT Untouched{1, 2, 3, 4};
  RECT R = Untouched;
  const int Edge = Ovix::GetTaskbarEdge(R);
  const RECT Monitor = PrimaryMonitor();
  // -1 means no edge was found, and R must then be left as it was passed; for each real edge, the
  // matching side of R must lie on that side of the primary monitor.
  switch (Edge) {
    case -1:
      EXPECT_TRUE(SameRect(R, Untouched));
      break;
    case Ovix::teTop:
      EXPECT_EQ(R.top, Monitor.top);
      break;
    case Ovix::teBottom:
      EXPECT_EQ(R.bottom, Monitor.bottom);
      break;
    case Ovix::teLeft:
      EXPECT_EQ(R.left, Monitor.left);
      break;
    case Ovix::teRight:
      EXPECT_EQ(R.right, Monitor.right);
      break;
    default:
      ADD_FAILURE() << "edge " << Edge;
  }
  if (Edge != -1) {
    EXPECT_FALSE(IsRectEmpty(&R));
  }
}

TEST(IsWindowOffScreenTest, AnyOfTheCornersOrTheCentreOnTheMonitorCounts) {
  // With a second monitor, some of the windows meant to be off screen could land on it, so the
  // test skips.
  if (GetSystemMetrics(SM_CMONITORS) != 1) GTEST_SKIP() << "the cases are laid out around a single monitor";
  const RECT M = PrimaryMonitor();
  // In "only the centre on", the window is 20 pixels larger than the monitor in each direction, so
  // all four corners lie 10 pixels outside it while the centre falls on the monitor's centre.
  const int MW = M.right - M.left, MH = M.bottom - M.top;
  const struct {
    const char* Name;
    int X, Y, W, H;
    bool Expected;
  } Cases[] = {
      {"wholly to the left", M.left - 500, M.top + 10, 200, 100, true},
      {"just past the right edge", M.right, M.top + 10, 200, 100, true},
      {"just below the bottom edge", M.left + 10, M.bottom, 200, 100, true},
      {"far away", -20000, -20000, 200, 100, true},
      {"only the centre on", M.left - 10, M.top - 10, MW + 20, MH + 20, false},
      {"only the top-left corner on", M.right - 1, M.bottom - 1, 200, 100, false},
      {"only the bottom-right corner on", M.left - 200, M.top - 100, 200, 100, false},
      {"only the top-right corner on", M.left - 200, M.bottom - 1, 201, 100, false},
      {"only the bottom-left corner on", M.right - 1, M.top - 100, 200, 101, false},
      {"wholly on", M.left + 10, M.top + 10, 200, 100, false},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Ovix::IsWindowOffScreen(Case.X, Case.Y, Case.W, Case.H), Case.Expected) << Case.Name;
}

TEST(MoveWindowToTest, PlacesOnThePrimaryMonitor) {
  const RECT M = PrimaryMonitor();
  // A 200 by 80 window, so each placement can be checked by where its edges land.
  TTestWindow Wnd(Bounds(333, 222, 200, 80));

  Ovix::MoveWindowTo(Wnd.Get(), Ovix::plTopLeft);
  // Top-left keeps the size and puts the window at the monitor's origin.
  EXPECT_TRUE(SameRect(Wnd.Rect(), Bounds(M.left, M.top, 200, 80)));

  Ovix::MoveWindowTo(Wnd.Get(), Ovix::plFullWidth);
  // Full width is checked by its horizontal edges only; the vertical position is not tested here.
  EXPECT_EQ(Wnd.Rect().left, M.left);
  EXPECT_EQ(Wnd.Rect().right, M.right);

  Ovix::MoveWindowTo(Wnd.Get(), Ovix::plCenter);
  const RECT Centred = Wnd.Rect();
  EXPECT_NEAR((Centred.left + Centred.right) / 2, (M.left + M.right) / 2, 1);
  EXPECT_NEAR((Centred.top + Centred.bottom) / 2, (M.top + M.bottom) / 2, 1);

  // The test expects a value outside the named placements to leave the window where centring put
  // it.
  Ovix::MoveWindowTo(Wnd.Get(), static_cast<Ovix::TPlacement>(15));
  EXPECT_TRUE(SameRect(Wnd.Rect(), Centred));
}

TEST(MoveWindowToTest, AMinimisedWindowStaysWhereItIs) {
  TTestWindow Wnd(Bounds(333, 222, 200, 80));
  // Minimises without taking focus; GetWindowRect then reports the minimised position, and that
  // position must not change.
  ShowWindow(Wnd.Get(), SW_SHOWMINNOACTIVE);
  const RECT Before = Wnd.Rect();
  Ovix::MoveWindowTo(Wnd.Get(), Ovix::plTopLeft);
  EXPECT_TRUE(SameRect(Wnd.Rect(), Before));
  // The window must still be minimised, so the call did not restore it in order to move it.
  EXPECT_TRUE(IsIconic(Wnd.Get()));
}

TEST(EnsureWindowOnScreenTest, CentresOnlyAWindowNoMonitorShows) {
  const RECT M = PrimaryMonitor();
  const int MW = M.right - M.left, MH = M.bottom - M.top;
  const struct {
    const char* Name;
    RECT Start;
    bool Moved;
  } Cases[] = {
      {"wholly off", Bounds(M.left - 3000, M.top - 3000, 200, 80), true},
      {"only the centre on", Bounds(M.left - 10, M.top - 10, MW + 20, MH + 20), false},
      {"top-left corner off, centre on", Bounds(M.left - 50, M.top - 20, 200, 80), false},
      {"wholly on", Bounds(M.left + 30, M.top + 40, 200, 80), false},
  };
  // In "top-left corner off, centre on", the window spans M.left - 50 to M.left + 150 and M.top -
  // 20 to M.top + 60, so its centre (M.left + 50, M.top + 20) is on the monitor and the window
  // must not move.
  for (const auto& Case : Cases) {
    TTestWindow Wnd(Case.Start);
    // Confirms the window really starts at the wanted bounds; otherwise the cases that expect no
    // move would prove nothing.
    ASSERT_TRUE(SameRect(Wnd.Rect(), Case.Start)) << Case.Name;
    Ovix::EnsureWindowOnScreen(Wnd.Get());
    const RECT After = Wnd.Rect();
    if (!Case.Moved) {
      EXPECT_TRUE(SameRect(After, Case.Start)) << Case.Name;
      continue;
    }
    // A moved window keeps its 200-pixel width and must be centred on the primary monitor to
    // within a pixel.
    EXPECT_EQ(After.right - After.left, 200) << Case.Name;
    EXPECT_NEAR((After.left + After.right) / 2, (M.left + M.right) / 2, 1) << Case.Name;
    EXPECT_NEAR((After.top + After.bottom) / 2, (M.top + M.bottom) / 2, 1) << Case.Name;
  }
}

TEST(EnsureWindowOnScreenTest, AMaximisedWindowIsLeftAloneEvenOffScreen) {
  TTestWindow Wnd(Bounds(0, 0, 400, 300), WS_POPUP | WS_MAXIMIZE);
  // The window is created maximised and then moved far off screen; the assert below confirms that
  // it is still maximised after the move.
  SetWindowPos(Wnd.Get(), nullptr, -5000, -5000, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT Before = Wnd.Rect();
  ASSERT_TRUE(IsZoomed(Wnd.Get()));
  // The premise: the placement check itself calls this position off screen, so only the maximised
  // state can explain why the window is left alone.
  ASSERT_TRUE(Ovix::IsWindowOffScreen(Before.left, Before.top, 400, 300));
  Ovix::EnsureWindowOnScreen(Wnd.Get());
  EXPECT_TRUE(SameRect(Wnd.Rect(), Before));
}

}  // namespace
