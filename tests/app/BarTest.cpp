// The bar as a user sees it: its window, its two looks, hover activation and edge snapping.
#include "BarProcess.h"

#include "common/WinHandle.h"
#include "tests/support/Pointer.h"
#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

using namespace BarTest;
using TestSupport::ReadWindowFacts;

namespace {

// Each test starts its own bar process and closes it afterwards; Other holds a second program that
// a test may start, and it lives as long as the fixture does.
class BarLookTest : public ::testing::Test {
 protected:
  // A failed assertion here skips the test body, so no test runs against a bar that showed no
  // window.
  void SetUp() override {
    Bar = StartBar();
    ASSERT_NE(Bar.Window, nullptr);
  }
  void TearDown() override { CloseBar(Bar); }
  TBar Bar;
  std::optional<TestSupport::TestProcess> Other;
};

// All four edges must match; RECT has no equality operator of its own.
bool SameRect(const RECT& A, const RECT& B) {
  return A.left == B.left && A.top == B.top && A.right == B.right && A.bottom == B.bottom;
}

enum TShade { shFace, shBlue, shWhite, shOther };

// What the screen shows at a client point of the bar.
TShade ShadeAt(HWND Bar, int ClientX, int ClientY) {
  const POINT At = BarPoint(Bar, ClientX, ClientY);
  const Win::WindowDC Screen(nullptr);
  const COLORREF Colour = GetPixel(Screen.Get(), At.x, At.y);
  const int R = GetRValue(Colour), G = GetGValue(Colour), B = GetBValue(Colour);
  if (Colour == GetSysColor(COLOR_BTNFACE)) return shFace;
  if (R >= 200 && G >= 200 && B >= 200) return shWhite;
  if (B > R + 60 && B > G) return shBlue;
  return shOther;
}

TEST_F(BarLookTest, OneOwnedTopmostToolWindowWithTheExactStylesAndClient) {
  const auto Facts = ReadWindowFacts(Bar.Window);
  // WS_VISIBLE is masked off so that only the fixed style bits are compared.
  EXPECT_EQ(Facts.Style & ~static_cast<LONG_PTR>(WS_VISIBLE),
            WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  // The system adds the window-edge bit to every captioned window.
  EXPECT_EQ(Facts.ExStyle & ~static_cast<LONG_PTR>(WS_EX_WINDOWEDGE),
            WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT | WS_EX_TOPMOST);
  EXPECT_EQ(Facts.ClientWidth, 194);
  EXPECT_EQ(Facts.ClientHeight, 47);
  EXPECT_TRUE(Facts.Visible);
  EXPECT_TRUE(Facts.Foreground) << "shown and activated at start";
  EXPECT_FALSE(Facts.Alpha) << "opaque at start";
  // The process has exactly one visible window, the bar; its owner is hidden.
  EXPECT_EQ(CountVisibleWindows(Bar.Process->Id()), 1);

  // No taskbar entry: owned by a hidden tool window of the same process.
  ASSERT_NE(Facts.Owner, nullptr);
  DWORD OwnerProcess = 0;
  GetWindowThreadProcessId(Facts.Owner, &OwnerProcess);
  EXPECT_EQ(OwnerProcess, Bar.Process->Id());
  const auto OwnerFacts = ReadWindowFacts(Facts.Owner);
  EXPECT_FALSE(OwnerFacts.Visible);
  EXPECT_TRUE(OwnerFacts.ExStyle & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(Facts.ExStyle & WS_EX_APPWINDOW);

  // Each picture fills the cell's height, 8 pixels in: the left arrow's head is on the left of
  // its cell, the right arrow's on the right, and the window picture has a white client area.
  const struct {
    const char* Name;
    int ClientX, ClientY;
    TShade Expected;
  } Pixels[] = {{"left arrow, left of its middle", 28, 12, shBlue},
                {"left arrow, right of its middle", 35, 12, shFace},
                {"right arrow, left of its middle", 64 + 28, 12, shFace},
                {"right arrow, right of its middle", 64 + 35, 12, shBlue},
                {"window picture, its client area", 130 + 32, 30, shWhite}};
  // The pointer is moved far off so it does not cover any sampled pixel.
  TestSupport::MovePointerTo({1000, 900});  // the pointer is drawn over whatever it rests on
  auto AllDrawn = [&] {
    for (const auto& Pixel : Pixels)
      if (ShadeAt(Bar.Window, Pixel.ClientX, Pixel.ClientY) != Pixel.Expected) return false;
    return true;
  };
  // The result of WaitUntil is ignored; the loop below then reports, by name, each pixel that is
  // still wrong.
  WaitUntil(AllDrawn, 3000);
  for (const auto& Pixel : Pixels)
    EXPECT_EQ(ShadeAt(Bar.Window, Pixel.ClientX, Pixel.ClientY), Pixel.Expected) << Pixel.Name;
}

TEST_F(BarLookTest, AnotherProgramMakesItCompactAndReturningMakesItFull) {
  const RECT Full = ReadWindowFacts(Bar.Window).Rect;
  // The caption height is read while the bar is full, because the compact look drops the caption.
  // With Full.top 100 and Cap 23, the compact rect spans from top 123 to the unchanged bottom.
  const int Cap = CaptionHeight(Bar.Window);
  HWND OtherWindow = StartOtherProgram(Other, L"Other program");
  ASSERT_NE(OtherWindow, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); }));
  const auto Compact = ReadWindowFacts(Bar.Window);
  EXPECT_EQ(Compact.Alpha, std::optional<BYTE>(128));
  EXPECT_TRUE(SameRect(Compact.Rect, {Full.left, Full.top + Cap, Full.right, Full.bottom}))
      << "shorter by the caption, lower by the caption: the buttons stay where they were";
  EXPECT_TRUE(Compact.TopMost);

  // Bringing the bar to the front must restore the opaque look and the exact full rectangle.
  ASSERT_TRUE(BringToFront(Bar.Window));
  ASSERT_TRUE(WaitUntil([&] { return IsFull(Bar.Window); }));
  const auto Again = ReadWindowFacts(Bar.Window);
  EXPECT_FALSE(Again.Alpha);
  EXPECT_TRUE(SameRect(Again.Rect, Full));
}

TEST_F(BarLookTest, TheSameActivationTwiceChangesNothingTheSecondTime) {
  // The owner is the hidden window that receives WM_ACTIVATEAPP. Posting to it stands for the
  // program losing (FALSE) and then gaining (TRUE) activation, without any real focus change.
  HWND Application = GetWindow(Bar.Window, GW_OWNER);
  for (WPARAM Active : {FALSE, TRUE}) {
    PostMessageW(Application, WM_ACTIVATEAPP, Active, 0);
    ASSERT_TRUE(WaitUntil([&] { return Active ? IsFull(Bar.Window) : IsCompact(Bar.Window); })) << Active;
    const auto First = ReadWindowFacts(Bar.Window);
    PostMessageW(Application, WM_ACTIVATEAPP, Active, 0);
    // The repeated message changes nothing there is to wait for, so the test pumps for a fixed
    // time before comparing the rect, style and alpha.
    TestSupport::PumpMessages(300);
    const auto Second = ReadWindowFacts(Bar.Window);
    EXPECT_TRUE(SameRect(First.Rect, Second.Rect)) << Active;
    EXPECT_EQ(First.Style, Second.Style) << Active;
    EXPECT_EQ(First.Alpha, Second.Alpha) << Active;
  }
}

TEST_F(BarLookTest, MovingThePointerOverAButtonBringsTheBarBackInItsFullLook) {
  // The pointer starts away from the bar so that hovering does not undo the compact look before
  // the test means it to.
  TestSupport::MovePointerTo({1000, 900});
  HWND OtherWindow = StartOtherProgram(Other, L"Other program");
  ASSERT_NE(OtherWindow, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); }));
  // Client point (150, 20) lies over the window-picture button.
  EXPECT_TRUE(HoverUntilInFront(Bar.Window, 150, 20));
  EXPECT_FALSE(ReadWindowFacts(Bar.Window).Alpha);
}

// A move that ends within 9 pixels of a work-area edge snaps to it; at 10 pixels it stays. With "9
// from the right", the left edge lands at Work.right - Width, so the right edge meets the work
// area.
TEST_F(BarLookTest, MovesNearAWorkAreaEdgeSnapToItAndResizingMovesDoNot) {
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  GetMonitorInfoW(MonitorFromWindow(Bar.Window, MONITOR_DEFAULTTONEAREST), &Monitor);
  const RECT Work = Monitor.rcWork;
  const RECT Start = ReadWindowFacts(Bar.Window).Rect;
  const int Width = Start.right - Start.left, Height = Start.bottom - Start.top;
  struct Case {
    const char* Name;
    int Left, Top, Width;
    int ExpectedLeft, ExpectedTop;
  };
  const Case Cases[] = {
      {"9 from the left", Work.left + 9, 400, Width, Work.left, 400},
      {"10 from the left", Work.left + 10, 400, Width, Work.left + 10, 400},
      {"9 from the top", 500, Work.top + 9, Width, 500, Work.top},
      {"9 from the right", Work.right - Width - 9, 400, Width, Work.right - Width, 400},
      {"10 from the bottom", 500, Work.bottom - Height - 10, Width, 500, Work.bottom - Height - 10},
      {"9 from the left while resizing", Work.left + 9, 400, Width + 2, Work.left + 9, 400},
  };
  for (const auto& C : Cases) {
    // Each case starts from the same known place and size, not from where the previous case left
    // the bar.
    SetWindowPos(Bar.Window, nullptr, 600, 500, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
    // In the resizing case the width grows by 2, so the move also resizes and must not snap.
    SetWindowPos(Bar.Window, nullptr, C.Left, C.Top, C.Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT Now = ReadWindowFacts(Bar.Window).Rect;
    EXPECT_EQ(Now.left, C.ExpectedLeft) << C.Name;
    EXPECT_EQ(Now.top, C.ExpectedTop) << C.Name;
  }
}

}  // namespace
