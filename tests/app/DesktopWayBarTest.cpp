// A way from desktop to desktop in the real program, against a stand-in for Explorer that answers
// late, as Explorer's animation makes it: the bar keeps answering, no key stays down, what the
// user types meanwhile is the user's alone, and the way starts from where Explorer is.
#include "BarMenuDriver.h"

#include "tests/support/AccessibleReader.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/ExplorerStandIn.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/StepKeys.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

const POINT AwayFromTheBar{1000, 900};
constexpr int RightArrowX = 96;
const char GoingRound[] = "<WrapAround Type=\"2\">-1</WrapAround>";

bool IsModifier(DWORD VirtualKey) {
  return VirtualKey == VK_LWIN || VirtualKey == VK_CONTROL || VirtualKey == VK_LCONTROL;
}

// The keys of the desktop commands, Ctrl under one name.
TKeyStrokes ShortcutKeys(const std::vector<KeyEvent>& Events) {
  TKeyStrokes Keys;
  for (const KeyEvent& Event : Events)
    if (IsModifier(Event.VirtualKey) || Event.VirtualKey == VK_LEFT || Event.VirtualKey == VK_RIGHT)
      Keys.emplace_back(Event.VirtualKey == VK_LCONTROL ? VK_CONTROL : Event.VirtualKey, Event.Down);
  return Keys;
}

// Whether Win or Ctrl was down when Key went down.
std::optional<bool> ModifiersDownAt(const std::vector<KeyEvent>& Events, DWORD Key) {
  int Down = 0;
  for (const KeyEvent& Event : Events) {
    if (Event.VirtualKey == Key && Event.Down) return Down > 0;
    if (IsModifier(Event.VirtualKey)) Down += Event.Down ? 1 : -1;
  }
  return std::nullopt;
}

void TypeKey(BYTE VirtualKey) {
  INPUT Keys[2] = {};
  for (INPUT& Key : Keys) {
    Key.type = INPUT_KEYBOARD;
    Key.ki.wVk = VirtualKey;
  }
  Keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, Keys, sizeof(INPUT));
}

bool IsKeyDown(int VirtualKey) { return (GetAsyncKeyState(VirtualKey) & 0x8000) != 0; }

class DesktopWayBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MovePointerTo(AwayFromTheBar);
    ClearDesktops();
    ResetMakerDataFolder();
  }
  void TearDown() override {
    CloseBar(Bar);
    ClearDesktops();
    ResetMakerDataFolder();
  }
  void Start(const std::string& Options) {
    PrepareSettingsFile(OptionsFile(Options));
    Bar = StartBarOnCurrentProfile();
    ASSERT_NE(Bar.Window, nullptr);
  }
  // From the last of four desktops, the right arrow goes round to the first: three steps left.
  void StartTheWayRound() {
    ASSERT_TRUE(SetUpDesktops({4, dlWindows11, 3}));
    Start(GoingRound);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(HoverUntilInFront(Bar.Window, RightArrowX - 6, 20));
    Recorder.Clear();
    ClickAt(BarPoint(Bar.Window, RightArrowX, 20));
  }
  TBar Bar;
  KeyRecorder Recorder;
};

// Explorer answers each step at the test's word, once the test has seen meanwhile that the step's
// keys are all up again and that the bar answers a message: what is checked between the steps
// races no timer of the stand-in's, and no clock measures the bar's answers.
TEST_F(DesktopWayBarTest, AWayAgainstALateExplorerKeepsTheBarAnsweringAndTheUsersKeysHisOwn) {
  const TExplorerStandIn Explorer(dlWindows11, TExplorerStandIn::AnswerWhenTold);
  ASSERT_TRUE(Explorer.Hooked() && Recorder.Hooked());
  StartTheWayRound();
  if (HasFatalFailure()) return;
  for (int Step = 1; Step <= 3; ++Step) {
    SCOPED_TRACE("step " + std::to_string(Step));
    ASSERT_TRUE(WaitUntil([&] { return Explorer.Waiting() == 1; }, 5000)) << "the step's shortcut";
    WaitUntil([&] { return ShortcutKeys(Recorder.Events()).size() >= StepKeys(VK_LEFT, Step).size(); }, 2000);
    EXPECT_EQ(ShortcutKeys(Recorder.Events()), StepKeys(VK_LEFT, Step)) << "no key held while Explorer is late";
    DWORD_PTR Answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(Bar.Window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &Answer)) << "the bar answers";
    // Typed while the way goes on.
    if (Step == 1) TypeKey('Q');
    Explorer.AnswerOne();
  }
  EXPECT_TRUE(WaitUntil([] { return ReadCurrentDesktop(dlWindows11) == 0; }, 5000)) << "round to the first";
  PumpMessages(300);
  const std::vector<KeyEvent> Events = Recorder.Events();
  EXPECT_EQ(ShortcutKeys(Events), StepKeys(VK_LEFT, 3));
  EXPECT_EQ(ModifiersDownAt(Events, 'Q'), std::optional<bool>(false)) << "the typed key came alone";
  EXPECT_EQ(Explorer.Switches(), 3);
}

// Ended as End task does, half way: Explorer has answered the first step and not yet the second,
// so the way waits with no key down. Under Wine one call of SendInput takes its events in one by
// one, and a process ended inside the call can leave a key down between its down and its up,
// which the single kernel call on Windows cannot; so the bar is ended once the second step's
// keys have all been seen, while it waits for the answer.
TEST_F(DesktopWayBarTest, ABarEndedHalfWayLeavesNoKeyDown) {
  const TExplorerStandIn Explorer(dlWindows11, TExplorerStandIn::AnswerWhenTold);
  ASSERT_TRUE(Explorer.Hooked() && Recorder.Hooked());
  StartTheWayRound();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitUntil([&] { return Explorer.Waiting() == 1; }, 5000)) << "the first step";
  Explorer.AnswerOne();
  const TKeyStrokes TwoSteps = StepKeys(VK_LEFT, 2);
  WaitUntil([&] { return ShortcutKeys(Recorder.Events()).size() >= TwoSteps.size(); }, 5000);
  Bar.Process->Terminate();
  ASSERT_TRUE(Bar.Process->WaitForExit(5000));
  Bar = {};
  EXPECT_EQ(ShortcutKeys(Recorder.Events()), TwoSteps) << "two whole steps, and nothing held after them";
  // The system takes in the last key-up once every hook has passed it on.
  EXPECT_TRUE(WaitUntil([] { return !IsKeyDown(VK_LWIN) && !IsKeyDown(VK_CONTROL); }, 2000)) << "Win and Ctrl up";
}

// The menu's own loop looks at nothing else: the bar must read where Explorer is when the entry
// is chosen, not trust what it knew when the menu opened.
TEST_F(DesktopWayBarTest, GoToDesktopStartsFromWhereExplorerIsWhenTheEntryIsChosen) {
  const TExplorerStandIn Explorer(dlWindows11);
  ASSERT_TRUE(Explorer.Hooked() && Recorder.Hooked());
  ASSERT_TRUE(SetUpDesktops({5, dlWindows11, 0}));
  Start("");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(BringToFront(Bar.Window));
  ASSERT_TRUE(OpenBarMenu(Bar));
  TapKey('G');
  // The user went to the third desktop meanwhile (Task View, a swipe).
  ASSERT_TRUE(WriteCurrentDesktop(dlWindows11, 2));
  PumpMessages(200);
  Recorder.Clear();
  TapKey('2');
  ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
  EXPECT_TRUE(WaitUntil([] { return ReadCurrentDesktop(dlWindows11) == 1; }, 5000));
  PumpMessages(700);
  EXPECT_EQ(ReadCurrentDesktop(dlWindows11), std::optional<int>(1)) << "and no further";
  EXPECT_EQ(ShortcutKeys(Recorder.Events()), StepKeys(VK_LEFT, 1));
}

// Anyone can write the list: one longer than any real one is unknown, and stays unknown while
// another program rewrites it again and again, the bar answering all the while; a real list
// afterwards shows again. How soon the bar answers meanwhile is the benchmark's to measure.
TEST_F(DesktopWayBarTest, AListBeyondFiveHundredDesktopsIsUnknownAlsoWhileItIsRewritten) {
  Win::ComInit Com;
  Start("");
  if (HasFatalFailure()) return;
  const Win::com_ptr<IAccessible> Client = AccessibleOf(Bar.Window, OBJID_CLIENT);
  ASSERT_TRUE(Client);
  const auto ValueIs = [&](const std::wstring& Expected) {
    return WaitUntil([&] { return ReadValue(Client.Get(), CHILDID_SELF) == Expected; }, 5000);
  };
  ASSERT_TRUE(SetUpDesktops({500, dlWindows11, 499}));
  EXPECT_TRUE(ValueIs(L"Desktop 500 of 500"));
  ASSERT_TRUE(SetUpDesktops({5000, dlWindows11, 4999}));
  EXPECT_TRUE(ValueIs(L"")) << "unknown";

  constexpr int Rewrites = 40;
  std::atomic<bool> Writing{true};
  std::thread Writer([&] {
    for (int Current = 0; Current < Rewrites; ++Current) SetUpDesktops({5000, dlWindows11, Current});
    Writing = false;
  });
  int Reads = 0;
  while (Writing) {
    EXPECT_EQ(ReadValue(Client.Get(), CHILDID_SELF), std::optional<std::wstring>(L"")) << "read " << Reads;
    ++Reads;
  }
  Writer.join();
  EXPECT_GT(Reads, 0);
  ASSERT_TRUE(SetUpDesktops({5, dlWindows11, 2}));
  EXPECT_TRUE(ValueIs(L"Desktop 3 of 5")) << "a real list again";
}

}  // namespace
