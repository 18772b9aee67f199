// What the real program tells and does of the desktops that Explorer's registry values list:
// the tooltip line and the accessible value, the number in the Task View picture, "Go to
// desktop" and going round. A stand-in for Explorer moves the current desktop for the shortcuts
// the bar sends, as Explorer does.
#include "BarMenuDriver.h"

#include "tests/support/AccessibleReader.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/ExplorerStandIn.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/StepKeys.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolTipProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

// Far from the bar, so at the start no tip shows and no button is hovered.
const POINT AwayFromTheBar{1000, 900};
// The Task View button's centre in client pixels, halfway between the 130 and 194 that
// TaskViewPixels spans.
constexpr int TaskViewX = 162;

// The screen's pixels over the Task View button.
std::vector<std::uint32_t> TaskViewPixels(HWND Bar) {
  // Client points are turned into screen points, so the capture follows the bar wherever it lies.
  const POINT From = BarPoint(Bar, 130, 0);
  const POINT To = BarPoint(Bar, 194, 47);
  return ScreenPixels({From.x, From.y, To.x, To.y});
}

// The keys a desktop command sends, leaving out those that drove the menu, whose last key-up
// may come after the command has begun.
std::vector<KeyEvent> CommandKeys(const std::vector<KeyEvent>& Events) {
  // Only Win, Ctrl and the two arrows are kept; the letters tapped to choose the item drop out
  // even when their key-up arrives late.
  std::vector<KeyEvent> Keys;
  for (const KeyEvent& Event : Events)
    if (Event.VirtualKey == VK_LWIN || Event.VirtualKey == VK_CONTROL || Event.VirtualKey == VK_LEFT ||
        Event.VirtualKey == VK_RIGHT)
      Keys.push_back(Event);
  return Keys;
}

std::vector<TKey> HeldKeys(DWORD Arrow, int Steps) {
  std::vector<TKey> Keys;
  // Turns StepKeys' (key, down) pairs into the TKey records that ExpectKeys compares.
  for (const auto& [VirtualKey, Down] : StepKeys(Arrow, Steps)) Keys.push_back({VirtualKey, Down});
  return Keys;
}

class DesktopTest : public ::testing::Test {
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
  void Start(const std::string& Options = "") {
    // With no options the bar starts through StartBar. With options, a settings file is written
    // first and the bar is started on the current profile so that it reads that file.
    if (!Options.empty()) PrepareSettingsFile(OptionsFile(Options));
    Bar = Options.empty() ? StartBar() : StartBarOnCurrentProfile();
    ASSERT_NE(Bar.Window, nullptr);
    Client = AccessibleOf(Bar.Window, OBJID_CLIENT);
    ASSERT_TRUE(Client);
  }
  // The tip of the Task View button once the pointer rests on it; "" when none shows.
  std::wstring TaskViewTip() {
    // The pointer arrives from 3 pixels to the left, so the bar gets a move inside the button even
    // if the pointer already rested on the spot.
    MovePointerTo(BarPoint(Bar.Window, TaskViewX - 3, 20));
    MovePointerTo(BarPoint(Bar.Window, TaskViewX, 20));
    HWND Tip = nullptr;
    // Up to 5 seconds. If no tip shows, Tip stays null and the result is "".
    WaitUntil([&] { return (Tip = FindVisibleToolTip(Bar.Window)) != nullptr; }, 5000);
    const std::wstring Text = Tip ? ToolTipText(Tip) : L"";
    MovePointerTo(AwayFromTheBar);
    // Waits for the tip to close, so the next call cannot read this call's tip.
    WaitUntil([&] { return !FindVisibleToolTip(Bar.Window); });
    return Text;
  }
  // Polls the client's own accessible value for up to 3 seconds, since the value changes only once
  // the running bar has seen the registry write.
  bool WaitForValue(const std::wstring& Expected) {
    return WaitUntil([&] { return ReadValue(Client.Get(), CHILDID_SELF) == Expected; }, 3000);
  }
  Win::ComInit Com;
  TBar Bar;
  Win::com_ptr<IAccessible> Client;
};

// Each row is written while the bar runs, so the watcher must see every change, also of keys
// that did not exist when it started.
TEST_F(DesktopTest, TheTooltipAndTheAccessibleValueTellTheCurrentDesktopAsTheRegistryChanges) {
  Start();
  if (HasFatalFailure()) return;
  // Before any desktops are listed, the value is empty.
  EXPECT_EQ(ReadValue(Client.Get(), CHILDID_SELF), L"") << "no desktops listed";
  const struct {
    const char* Name;
    TDesktopSetup Setup;
    const wchar_t* Line;  // "" while unknown
    bool CheckTip;
  } Cases[] = {
      {"renamed, Windows 11", {3, dlWindows11, 1, {{1, L"Mail"}}}, L"Desktop 2 of 3: Mail", true},
      {"unnamed, Windows 10", {3, dlWindows10, 2}, L"Desktop 3 of 3", false},
      {"no current value yet", {4, dlWindows10, std::nullopt}, L"Desktop 1 of 4", false},
      {"current outside the list", {3, dlWindows11, 5}, L"", true},
      {"back to a known one", {2, dlWindows11, 1, {{0, L"Home"}}}, L"Desktop 2 of 2", false},
  };
  // The line is "Desktop N of M", plus ": name" when that desktop has one. With no current value
  // it tells desktop 1, and a current index past the list gives "". In the last case the name Home
  // belongs to desktop 1 while desktop 2 is current, so no name shows.
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ASSERT_TRUE(SetUpDesktops(Case.Setup));
    EXPECT_TRUE(WaitForValue(Case.Line)) << "the value is "
                                         << testing::PrintToString(ReadValue(Client.Get(), CHILDID_SELF));
    if (Case.CheckTip) {
      // While nothing is known the tip is the button's label alone; otherwise the desktop line
      // follows after CRLF.
      EXPECT_EQ(TaskViewTip(), *Case.Line ? L"Task View (Win+Tab)\r\n" + std::wstring(Case.Line)
                                          : std::wstring(L"Task View (Win+Tab)"));
    }
  }
  // A list of 20 bytes is no list of desktops.
  ASSERT_TRUE(RunRegTool(L"add \"HKCU\\" + DesktopsKeyPath() + L"\" /v VirtualDesktopIDs /t REG_BINARY /d " +
                         HexBytes(std::string(20, '\x11').data(), 20) + L" /f"));
  // The malformed list empties the value again, and the tip loses its second line.
  EXPECT_TRUE(WaitForValue(L""));
  EXPECT_EQ(TaskViewTip(), L"Task View (Win+Tab)");
}

// Compared as raw pixels. Without the option, knowing the desktops leaves the picture as it was.
// With it, the picture differs from the plain one, changes with the current desktop, and returns
// to plain when the current index (7 of 3) is outside the list.
TEST_F(DesktopTest, TheNumberShowsInTheTaskViewPictureOnlyWithTheOption) {
  Start();
  if (HasFatalFailure()) return;
  // Once the first paint is on the screen.
  PumpMessages(500);
  const std::vector<std::uint32_t> Plain = TaskViewPixels(Bar.Window);
  ASSERT_TRUE(SetUpDesktops({3, dlWindows11, 0}));
  ASSERT_TRUE(WaitForValue(L"Desktop 1 of 3"));
  // Gives any repaint after the value changed time to reach the screen before the capture.
  PumpMessages(200);
  EXPECT_EQ(TaskViewPixels(Bar.Window), Plain) << "the option is off at first";
  // Closed so the next Start can write a file with the option and run a fresh bar on it.
  CloseBar(Bar);

  Start("<ShowDesktopNumber Type=\"2\">-1</ShowDesktopNumber>");
  if (HasFatalFailure()) return;
  PumpMessages(500);
  const std::vector<std::uint32_t> First = TaskViewPixels(Bar.Window);
  EXPECT_NE(First, Plain) << "the number is drawn";
  ASSERT_TRUE(WriteCurrentDesktop(dlWindows11, 1));
  ASSERT_TRUE(WaitForValue(L"Desktop 2 of 3"));
  EXPECT_TRUE(WaitUntil([&] { return TaskViewPixels(Bar.Window) != First; }, 2000)) << "another number";
  ASSERT_TRUE(WriteCurrentDesktop(dlWindows11, 7));
  ASSERT_TRUE(WaitForValue(L""));
  EXPECT_TRUE(WaitUntil([&] { return TaskViewPixels(Bar.Window) == Plain; }, 2000)) << "unknown: today's picture";
}

// 'G' opens "Go to desktop" and the digit picks one; only the arrows for the distance are
// expected. The cases run in order, each from where the last one ended: 0 to 2 is two rights, 2 to
// 3 one right, and 3 to 0 three lefts.
TEST_F(DesktopTest, GoToDesktopStepsThereAndReleasesEveryKey) {
  ASSERT_TRUE(SetUpDesktops({4, dlWindows11, 0, {{2, L"Mail"}}}));
  const TExplorerStandIn Explorer(dlWindows11);
  ASSERT_TRUE(Explorer.Hooked());
  KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  Start();
  if (HasFatalFailure()) return;
  const struct {
    const char* Name;
    BYTE Accelerator;
    int Expected;
    std::vector<TKey> Keys;
  } Cases[] = {
      {"three on", '3', 2, HeldKeys(VK_RIGHT, 2)},
      {"the last", '4', 3, HeldKeys(VK_RIGHT, 1)},
      {"back to the first", '1', 0, HeldKeys(VK_LEFT, 3)},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ASSERT_TRUE(BringToFront(Bar.Window));
    Recorder.Clear();
    ASSERT_TRUE(OpenBarMenu(Bar));
    TapKey('G');
    TapKey(Case.Accelerator);
    ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
    EXPECT_TRUE(WaitUntil([&] { return ReadCurrentDesktop(dlWindows11) == Case.Expected; }, 5000));
    // Waits until enough command keys arrived, then pumps another 300 ms so any extra key that
    // comes later is also compared.
    ASSERT_TRUE(WaitUntil([&] { return CommandKeys(Recorder.Events()).size() >= Case.Keys.size(); }, 5000));
    PumpMessages(300);
    ExpectKeys(CommandKeys(Recorder.Events()), Case.Keys, Case.Name);
  }
}

// Client x 96 is the next arrow and 32 the previous one. With going round on, next on the last (2)
// becomes two lefts to 0, and previous on the first becomes two rights to 2. With it off, next on
// the last sends NextDesktop's strokes and desktop 2 stays current.
TEST_F(DesktopTest, GoingRoundTakesTheArrowsFromOneEndToTheOtherOnlyWithTheOption) {
  ASSERT_TRUE(SetUpDesktops({3, dlWindows11, 2}));
  const TExplorerStandIn Explorer(dlWindows11);
  ASSERT_TRUE(Explorer.Hooked());
  KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  const struct {
    const char* Name;
    const char* Options;
    int ClientX;
    int From;
    int Expected;
    std::vector<TKey> Keys;
  } Cases[] = {
      {"next on the last", "<WrapAround Type=\"2\">-1</WrapAround>", 96, 2, 0, HeldKeys(VK_LEFT, 2)},
      {"previous on the first", "<WrapAround Type=\"2\">-1</WrapAround>", 32, 0, 2, HeldKeys(VK_RIGHT, 2)},
      {"next on the last, option off", "<WrapAround Type=\"2\">0</WrapAround>", 96, 2, 2, NextDesktop},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Written before Start, so the bar begins with the case's current desktop already known.
    ASSERT_TRUE(WriteCurrentDesktop(dlWindows11, Case.From));
    Start(Case.Options);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(HoverUntilInFront(Bar.Window, Case.ClientX - 6, 20));
    Recorder.Clear();
    ClickAt(BarPoint(Bar.Window, Case.ClientX, 20));
    ASSERT_TRUE(Recorder.WaitForEvents(Case.Keys.size(), 5000));
    PumpMessages(300);
    ExpectKeys(Recorder.Events(), Case.Keys, Case.Name);
    EXPECT_EQ(ReadCurrentDesktop(dlWindows11), Case.Expected);
    // Each case starts its own bar with its own options, so this one must close first.
    CloseBar(Bar);
  }
}

}  // namespace
