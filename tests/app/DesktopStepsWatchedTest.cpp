// The steps to a desktop end to end: the real keys, the stand-in for Explorer moving the current
// desktop, and the watcher reading each move back from the registry.
#include "app/DesktopSteps.h"
#include "app/DesktopWatcher.h"

#include "tests/support/DesktopRegistry.h"
#include "tests/support/ExplorerStandIn.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/StepKeys.h"

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

using TKeys = TKeyStrokes;

TKeys Recorded(const KeyRecorder& Recorder, std::size_t Count) {
  Recorder.WaitForEvents(Count, 3000);
  TKeys Keys;
  for (const KeyEvent& Event : Recorder.Events())
    Keys.emplace_back(Event.VirtualKey == VK_LCONTROL ? VK_CONTROL : Event.VirtualKey, Event.Down);
  return Keys;
}

class DesktopStepsWatchedTest : public ::testing::TestWithParam<TDesktopLayout> {
 protected:
  void TearDown() override { ClearDesktops(); }
};

TEST_P(DesktopStepsWatchedTest, GoesThereAndBackOneStepAtATime) {
  ASSERT_TRUE(SetUpDesktops({.Count = 4, .Layout = GetParam()}));
  TExplorerStandIn StandIn(GetParam());
  KeyRecorder Recorder;
  ASSERT_TRUE(StandIn.Hooked() && Recorder.Hooked());
  TDesktopWatcher Watcher;
  TWatchedDesktopSteps Steps(Watcher);

  EXPECT_EQ(GoToDesktop(Steps, 0, 3), std::optional<int>(3));
  EXPECT_EQ(ReadCurrentDesktop(GetParam()), std::optional<int>(3));
  EXPECT_EQ(Recorded(Recorder, 10), StepKeys(VK_RIGHT, 3));

  Recorder.Clear();
  EXPECT_EQ(GoToDesktop(Steps, 3, 0), std::optional<int>(0)) << "from the last to the first, as going round does";
  EXPECT_EQ(ReadCurrentDesktop(GetParam()), std::optional<int>(0));
  EXPECT_EQ(Recorded(Recorder, 10), StepKeys(VK_LEFT, 3));
  EXPECT_EQ(StandIn.Switches(), 6);
}

// Explorer does not go past the last desktop: the step that brings no change ends the way.
TEST_P(DesktopStepsWatchedTest, AStepThatBringsNoChangeEndsTheWay) {
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Layout = GetParam(), .Current = 1}));
  TExplorerStandIn StandIn(GetParam());
  KeyRecorder Recorder;
  ASSERT_TRUE(StandIn.Hooked() && Recorder.Hooked());
  TDesktopWatcher Watcher;
  TWatchedDesktopSteps Steps(Watcher);

  EXPECT_EQ(GoToDesktop(Steps, 1, 5), std::optional<int>(2));
  EXPECT_EQ(Recorded(Recorder, 8), StepKeys(VK_RIGHT, 2));
  EXPECT_EQ(StandIn.Shortcuts(), 2);
  EXPECT_EQ(StandIn.Switches(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, DesktopStepsWatchedTest, ::testing::Values(dlWindows11, dlWindows10),
                         [](const auto& Info) { return Info.param == dlWindows11 ? "Windows11" : "Windows10"; });

}  // namespace
