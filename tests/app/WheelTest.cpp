// The mouse wheel over the bar, seen through the keys the real program synthesises.
#include "BarMenuDriver.h"

#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

class WheelTest : public ::testing::Test {
 protected:
  void Start(const std::string& SettingsBytes) {
    MovePointerTo({1000, 900});
    PrepareSettingsFile(SettingsBytes);
    Bar = StartBarOnCurrentProfile();
    ASSERT_NE(Bar.Window, nullptr);
    ASSERT_TRUE(Recorder.Hooked());
  }
  void TearDown() override {
    CloseBar(Bar);
    ResetMakerDataFolder();
  }
  // The pointer over the bar and the bar in front, as a user's hand puts it there.
  void PointAtBar() { ASSERT_TRUE(HoverUntilInFront(Bar.Window, 120, 20)); }
  // Longer than a switch holds its keys, so a second switch would show.
  static void WaitPastAHold() { PumpMessages(1200); }
  // Milliseconds between the key-down and the key-up of a key.
  static DWORD HeldFor(const std::vector<KeyEvent>& Events, DWORD VirtualKey) {
    DWORD Down = 0, Up = 0;
    for (const auto& E : Events)
      if (E.VirtualKey == VirtualKey) (E.Down ? Down : Up) = E.Time;
    return Up - Down;
  }
  TBar Bar;
  KeyRecorder Recorder;
};

const std::string WheelOn = OptionsFile("<MouseWheel Type=\"2\">-1</MouseWheel>");

TEST_F(WheelTest, EachNotchSwitchesOnceWithTheArrowsKeysHeldHalfASecond) {
  Start(WheelOn);
  const struct {
    const char* Name;
    std::function<void()> Turn;
    const std::vector<TKey>& Keys;
    DWORD Arrow;
  } Cases[] = {
      {"a notch towards the user", [] { TurnWheel(-WHEEL_DELTA); }, NextDesktop, VK_RIGHT},
      {"a notch away from the user", [] { TurnWheel(WHEEL_DELTA); }, PreviousDesktop, VK_LEFT},
      {"the horizontal wheel to the right", [] { TiltWheel(WHEEL_DELTA); }, NextDesktop, VK_RIGHT},
      {"the horizontal wheel to the left", [] { TiltWheel(-WHEEL_DELTA); }, PreviousDesktop, VK_LEFT},
      {"a notch in four high-resolution steps",
       [] {
         for (int Step = 0; Step < 4; ++Step) TurnWheel(-WHEEL_DELTA / 4);
       },
       NextDesktop, VK_RIGHT},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    PointAtBar();
    Recorder.Clear();
    Case.Turn();
    ASSERT_TRUE(Recorder.WaitForEvents(Case.Keys.size(), 5000));
    WaitPastAHold();
    const auto Events = Recorder.Events();
    ExpectKeys(Events, Case.Keys, Case.Name);
    // Time stamps count whole milliseconds, so allow for one tick of rounding.
    EXPECT_GE(HeldFor(Events, Case.Arrow), 499u);
  }
}

TEST_F(WheelTest, AQuickSeriesOfNotchesDuringTheHoldGivesOneSwitch) {
  Start(WheelOn);
  PointAtBar();
  Recorder.Clear();
  TurnWheel(-WHEEL_DELTA);
  ASSERT_TRUE(Recorder.WaitForEvents(3, 3000)) << "the keys of the first notch are down";
  for (int Notch = 0; Notch < 5; ++Notch) TurnWheel(-WHEEL_DELTA);
  ASSERT_TRUE(Recorder.WaitForEvents(NextDesktop.size(), 3000));
  WaitPastAHold();
  ExpectKeys(Recorder.Events(), NextDesktop, "one flick");
}

TEST_F(WheelTest, WithTheOptionOffTheWheelDoesNothing) {
  Start(OptionsFile("<MouseWheel Type=\"2\">0</MouseWheel>"));
  PointAtBar();
  Recorder.Clear();
  TurnWheel(-WHEEL_DELTA);
  TurnWheel(WHEEL_DELTA);
  TiltWheel(WHEEL_DELTA);
  WaitPastAHold();
  EXPECT_TRUE(Recorder.Events().empty());
}

TEST_F(WheelTest, TheWheelAwayFromTheBarDoesNothing) {
  Start(WheelOn);
  PointAtBar();
  RECT Rect{};
  GetWindowRect(Bar.Window, &Rect);
  // Well away from the bar, on the other half of the screen.
  const int Middle = GetSystemMetrics(SM_CXSCREEN) / 2;
  MovePointerTo({Rect.left > Middle ? Middle / 4 : Middle + Middle / 2, GetSystemMetrics(SM_CYSCREEN) / 2});
  Recorder.Clear();
  TurnWheel(-WHEEL_DELTA);
  WaitPastAHold();
  EXPECT_TRUE(Recorder.Events().empty());
}

}  // namespace
