// The buttons' tooltips, found and read from outside the bar as the pointer rests on them.
#include "BarProcess.h"

#include "tests/support/AccessibleReader.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/ToolTipProbe.h"

#include <gtest/gtest.h>

using namespace BarTest;
using TestSupport::FindVisibleToolTip;

namespace {

const POINT AwayFromTheBar{1000, 900};

class ToolTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSupport::MovePointerTo(AwayFromTheBar);
    Bar = StartBar();
    ASSERT_NE(Bar.Window, nullptr);
  }
  void TearDown() override { CloseBar(Bar); }
  // Moves the pointer onto a client point, as a user's last small movements, and lets it
  // rest there; the tip that shows, or null when none does.
  HWND RestOver(int ClientX, int ClientY) {
    TestSupport::MovePointerTo(BarPoint(Bar.Window, ClientX - 3, ClientY));
    TestSupport::MovePointerTo(BarPoint(Bar.Window, ClientX, ClientY));
    HWND Tip = nullptr;
    WaitUntil([&] { return (Tip = FindVisibleToolTip(Bar.Window)) != nullptr; }, 5000);
    return Tip;
  }
  void MoveAway() {
    TestSupport::MovePointerTo(AwayFromTheBar);
    EXPECT_TRUE(WaitUntil([&] { return !FindVisibleToolTip(Bar.Window); })) << "the tip goes with the pointer";
  }
  TBar Bar;
};

struct TButtonTip {
  const char* Name;
  int ClientX;
  const wchar_t* Text;
};
const TButtonTip ButtonTips[] = {{"left arrow", 32, L"Previous desktop (Win+Ctrl+Left)"},
                                 {"right arrow", 96, L"Next desktop (Win+Ctrl+Right)"},
                                 {"window", 162, L"Task View (Win+Tab)"}};

TEST_F(ToolTipTest, EachButtonShowsItsTipBesideThePointerAndNoneOutlivesTheBar) {
  EXPECT_EQ(TestSupport::CountToolTips(Bar.Process->Id()), 0) << "no tip window before the first hover";
  for (const TButtonTip& Button : ButtonTips) {
    HWND Tip = RestOver(Button.ClientX, 20);
    ASSERT_NE(Tip, nullptr) << Button.Name;
    EXPECT_EQ(TestSupport::ToolTipText(Tip), Button.Text) << Button.Name;
    RECT Area{};
    GetWindowRect(Tip, &Area);
    const POINT Pointer = BarPoint(Bar.Window, Button.ClientX, 20);
    EXPECT_LE(Area.left, Pointer.x + 32) << Button.Name;
    EXPECT_GE(Area.right, Pointer.x) << Button.Name;
    EXPECT_GE(Area.top, Pointer.y) << Button.Name << ": below the pointer";
    EXPECT_LE(Area.top, Pointer.y + 64) << Button.Name;
    EXPECT_TRUE(GetWindowLongPtrW(Tip, GWL_EXSTYLE) & WS_EX_TOPMOST) << Button.Name << ": above the topmost bar";
    EXPECT_EQ(GetForegroundWindow(), Bar.Window) << Button.Name << ": the tip never takes the foreground";
    MoveAway();
  }
  EXPECT_EQ(TestSupport::CountToolTips(Bar.Process->Id()), 1) << "one tooltip window serves the three buttons";

  ASSERT_NE(RestOver(96, 20), nullptr);
  PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
  ASSERT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0));
  EXPECT_EQ(FindVisibleToolTip(Bar.Window), nullptr);
  EXPECT_EQ(TestSupport::CountToolTips(Bar.Process->Id()), 0);
  Bar.Window = nullptr;
}

// A command holds the bar's thread, so a tip left up would stay frozen over the desktop that
// comes; the accessible default action presses a button without any mouse press to take it down.
TEST_F(ToolTipTest, ATipShowingIsTakenDownWhenItsCommandRuns) {
  Win::ComInit Com;
  TestSupport::KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  HWND Tip = RestOver(96, 20);
  ASSERT_NE(Tip, nullptr);
  const auto Client = TestSupport::AccessibleOf(Bar.Window, OBJID_CLIENT);
  ASSERT_TRUE(Client);
  ASSERT_EQ(Client->accDoDefaultAction(TestSupport::ChildId(2)), S_OK);
  ASSERT_TRUE(Recorder.WaitForEvents(3, 3000)) << "the keys go down";
  EXPECT_FALSE(IsWindowVisible(Tip)) << "while the keys are held";
  ASSERT_TRUE(Recorder.WaitForEvents(NextDesktop.size(), 3000));
  ExpectKeys(Recorder.Events(), NextDesktop, "next desktop");
}

}  // namespace
