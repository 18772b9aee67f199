// Real clicks on the bar's buttons, seen through the synthesised keys they produce.
#include "BarProcess.h"

#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace BarTest;
using TestSupport::KeyEvent;

namespace {

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSupport::MovePointerTo({1000, 900});
    Bar = StartBar();
    ASSERT_NE(Bar.Window, nullptr);
    ASSERT_TRUE(Recorder.Hooked());
  }
  void TearDown() override { CloseBar(Bar); }
  // Moves over the button, as a user does, and clicks once the bar is in front in its full look.
  void ClickButton(int ClientX) {
    ASSERT_TRUE(HoverUntilInFront(Bar.Window, ClientX - 6, 20));
    TestSupport::ClickAt(BarPoint(Bar.Window, ClientX, 20));
  }
  // Milliseconds between the key-down and the key-up of a key.
  static DWORD HeldFor(const std::vector<KeyEvent>& Events, DWORD VirtualKey) {
    DWORD Down = 0, Up = 0;
    for (const auto& E : Events)
      if (E.VirtualKey == VirtualKey) (E.Down ? Down : Up) = E.Time;
    return Up - Down;
  }
  TBar Bar;
  TestSupport::KeyRecorder Recorder;
  std::optional<TestSupport::TestProcess> Other;
};

TEST_F(CommandTest, TheArrowsSwitchDesktopsWithTheirKeysHeldHalfASecond) {
  struct Case {
    const char* Name;
    int ClientX;
    const std::vector<TKey>& Keys;
    DWORD Arrow;
  };
  const Case Cases[] = {{"left arrow", 32, PreviousDesktop, VK_LEFT}, {"right arrow", 96, NextDesktop, VK_RIGHT}};
  for (const auto& C : Cases) {
    Recorder.Clear();
    ClickButton(C.ClientX);
    ASSERT_TRUE(Recorder.WaitForEvents(C.Keys.size(), 5000)) << C.Name;
    TestSupport::PumpMessages(300);
    const auto Events = Recorder.Events();
    ExpectKeys(Events, C.Keys, C.Name);
    // Time stamps count whole milliseconds, so allow for one tick of rounding.
    EXPECT_GE(HeldFor(Events, C.Arrow), 499u) << C.Name;
    Sleep(GetDoubleClickTime() + 50);
  }
}

TEST_F(CommandTest, TaskViewWaitsTenPollsWhenNothingTakesTheForeground) {
  ClickButton(162);
  ASSERT_TRUE(Recorder.WaitForEvents(TaskView.size(), 10000));
  const auto Events = Recorder.Events();
  ExpectKeys(Events, TaskView, "task view");
  const DWORD Held = HeldFor(Events, VK_TAB);
  EXPECT_GE(Held, 4999u) << "ten polls, half a second apart";
  EXPECT_LT(Held, 5500u) << "an eleventh poll would hold the keys another half second";
}

// A click posted to the bar lands without moving the pointer and without activating the bar,
// so the very first poll can already find Task View.
TEST_F(CommandTest, TaskViewFoundAtTheFirstPollStillWaitsThatPollsHalfSecond) {
  const wchar_t TaskViewTitle[] = L"\u30BF\u30B9\u30AF \u30D3\u30E5\u30FC";
  const struct {
    const char* Name;
    const wchar_t* Title;
    bool BarInFront;  // else the other program stays in front
  } Cases[] = {{"another program in front", L"Other program", false},
               {"task view title under the pointer", TaskViewTitle, true}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    HWND OtherWindow = StartOtherProgram(Other, Case.Title);
    ASSERT_NE(OtherWindow, nullptr);
    RECT Area{};
    GetWindowRect(OtherWindow, &Area);
    SetWindowPos(Bar.Window, nullptr, Area.right + 50, Area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    TestSupport::MovePointerTo({(Area.left + Area.right) / 2, (Area.top + Area.bottom) / 2});
    if (Case.BarInFront) {
      ASSERT_TRUE(BringToFront(Bar.Window));
    }
    Recorder.Clear();
    const LPARAM At = MAKELPARAM(162, 20);
    PostMessageW(Bar.Window, WM_LBUTTONDOWN, MK_LBUTTON, At);
    PostMessageW(Bar.Window, WM_LBUTTONUP, 0, At);
    ASSERT_TRUE(Recorder.WaitForEvents(TaskView.size(), 10000));
    const auto Events = Recorder.Events();
    ExpectKeys(Events, TaskView, Case.Name);
    const DWORD Held = HeldFor(Events, VK_TAB);
    EXPECT_GE(Held, 499u) << "the poll that finds Task View is followed by its half second";
    EXPECT_LT(Held, 1000u) << "a second poll would hold the keys another half second";
    Other.reset();
  }
}

TEST_F(CommandTest, TaskViewStopsWaitingOnceAnotherWindowTakesTheForeground) {
  HWND OtherWindow = StartOtherProgram(Other, L"Other program");
  ASSERT_NE(OtherWindow, nullptr);
  ClickButton(162);  // the hover brings the bar back to the front first
  ASSERT_TRUE(Recorder.WaitForEvents(2, 3000));
  ASSERT_TRUE(BringToFront(OtherWindow));
  ASSERT_TRUE(Recorder.WaitForEvents(TaskView.size(), 10000));
  const auto Events = Recorder.Events();
  ExpectKeys(Events, TaskView, "task view");
  EXPECT_LT(HeldFor(Events, VK_TAB), 2500u) << "the poll after the change ends the wait, not the tenth";
}

TEST_F(CommandTest, TaskViewStopsWaitingWhenItsTitleIsUnderThePointer) {
  HWND TaskViewWindow = StartOtherProgram(Other, L"\u30BF\u30B9\u30AF \u30D3\u30E5\u30FC");
  ASSERT_NE(TaskViewWindow, nullptr);
  RECT Area{};
  GetWindowRect(TaskViewWindow, &Area);
  SetWindowPos(Bar.Window, nullptr, Area.right + 50, Area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ClickButton(162);
  ASSERT_TRUE(Recorder.WaitForEvents(2, 3000));
  EXPECT_EQ(GetForegroundWindow(), Bar.Window);
  TestSupport::MovePointerTo({(Area.left + Area.right) / 2, (Area.top + Area.bottom) / 2});
  ASSERT_TRUE(Recorder.WaitForEvents(TaskView.size(), 10000));
  const auto Events = Recorder.Events();
  ExpectKeys(Events, TaskView, "task view");
  EXPECT_LT(HeldFor(Events, VK_TAB), 2500u);
}

TEST_F(CommandTest, ADoubleClickRunsTheCommandOnce) {
  TestSupport::MovePointerTo(BarPoint(Bar.Window, 94, 20));
  TestSupport::DoubleClickAt(BarPoint(Bar.Window, 96, 20));
  ASSERT_TRUE(Recorder.WaitForEvents(NextDesktop.size(), 5000));
  TestSupport::PumpMessages(1500);  // time for a second command to show itself
  ExpectKeys(Recorder.Events(), NextDesktop, "double-click");
}

}  // namespace
