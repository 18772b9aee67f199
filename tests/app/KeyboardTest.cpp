// Where the keyboard goes, seen from outside with another program's window in front: back to
// it after a hover that only passed over the bar, on to it after a switch, and to the bar once
// the user chose the bar. A stand-in for Explorer moves the current desktop for the shortcuts.
#include "BarMenuDriver.h"

#include "desktops/DesktopKeys.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/ExplorerStandIn.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

const POINT AwayFromTheBar{1000, 900};
const wchar_t OtherTitle[] = L"Typing here";

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MovePointerTo(AwayFromTheBar);
    ClearDesktops();
    ResetMakerDataFolder();
    ASSERT_TRUE(Recorder.Hooked());
  }
  void TearDown() override {
    CloseBar(Bar);
    ClearDesktops();
    ResetMakerDataFolder();
  }
  // The bar, then the other program's window in front of it with the keyboard.
  void Start(const std::string& Options = "", const std::wstring& Shape = L"") {
    CloseBar(Bar);
    Other.reset();
    if (!Options.empty()) PrepareSettingsFile(OptionsFile(Options));
    Bar = Options.empty() ? StartBar() : StartBarOnCurrentProfile();
    ASSERT_NE(Bar.Window, nullptr);
    OtherWindow = StartCoverWindow(Other, OtherTitle, Shape);
    ASSERT_NE(OtherWindow, nullptr);
    // Settled: under load Wine can still hand the foreground to its desktop window as the X focus
    // catches up with the starts.
    ASSERT_TRUE(BringToFront(OtherWindow));
  }
  // Which of the test's windows a window is, for a failure's message.
  std::string Describe(HWND Wnd) const {
    if (Wnd == Bar.Window) return "the bar";
    if (Wnd == OtherWindow) return "the other program";
    if (!Wnd) return "none";
    DWORD Process = 0;
    GetWindowThreadProcessId(Wnd, &Process);
    char ClassName[64] = {};
    GetClassNameA(Wnd, ClassName, 64);
    const char* Whose = Process == Bar.Process->Id() ? "the bar's"
                        : Process == Other->Id()     ? "the other program's"
                                                     : "another";
    return std::string(Whose) + " window of class " + ClassName;
  }
  bool WaitForForeground(HWND Wnd, DWORD TimeoutMs) {
    return WaitUntil([&] { return GetForegroundWindow() == Wnd; }, TimeoutMs);
  }
  // Long enough for a leave to be told and acted on, so that nothing happening shows.
  static void WaitPastALeave() { PumpMessages(1500); }
  POINT CaptionPoint(int ClientX) const { return BarPoint(Bar.Window, ClientX, -CaptionHeight(Bar.Window) / 2); }

  KeyRecorder Recorder;
  TBar Bar;
  std::optional<TestProcess> Other;
  HWND OtherWindow = nullptr;
};

TEST_F(KeyboardTest, AHoverThatOnlyPassesGivesTheKeyboardBackOnceThePointerLeavesTheBar) {
  Start();
  if (HasFatalFailure()) return;
  for (int ClientX : {32, 162}) {
    SCOPED_TRACE(ClientX);
    ASSERT_TRUE(BringToFront(OtherWindow));
    ASSERT_TRUE(HoverUntilInFront(Bar.Window, ClientX, 20)) << "the hover makes the bar the foreground window";
    // A move over the button with the bar in front: the keyboard still goes back to the program.
    MovePointerTo(BarPoint(Bar.Window, ClientX + 8, 20));
    WaitPastALeave();
    // From the buttons to the caption is no leave: the pointer is still on the bar.
    MovePointerTo(CaptionPoint(ClientX));
    WaitPastALeave();
    EXPECT_EQ(Describe(GetForegroundWindow()), "the bar") << "on the caption";
    MovePointerTo(AwayFromTheBar);
    EXPECT_TRUE(WaitForForeground(OtherWindow, 1000))
        << "the other program has the keyboard again; in front: " << Describe(GetForegroundWindow());
  }
}

// A click right behind the move that reaches the bar, with another program in front: the hover
// would take the foreground as the press waits, and under Wine the press would be lost with it.
TEST_F(KeyboardTest, AClickRightBehindTheMoveOntoTheBarIsNotLost) {
  Start();
  if (HasFatalFailure()) return;
  Recorder.Clear();
  MoveAndClickAt(BarPoint(Bar.Window, 96, 20));
  ASSERT_TRUE(Recorder.WaitForEvents(NextDesktop.size(), 5000)) << "the next desktop's keys";
  ExpectKeys(Recorder.Events(), NextDesktop, "next desktop");
}

TEST_F(KeyboardTest, APressOnTheBarThatSwitchesNothingKeepsTheKeyboardInTheBar) {
  Start();
  if (HasFatalFailure()) return;
  const struct {
    const char* Name;
    std::function<void()> Choose;
  } Cases[] = {
      {"the menu, opened and closed",
       [&] {
         ASSERT_TRUE(OpenBarMenu(Bar));
         TapKey(VK_ESCAPE);
         ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
       }},
      {"a click on the caption",
       [&] {
         ASSERT_TRUE(HoverUntilInFront(Bar.Window, 90, 20));
         ClickAt(CaptionPoint(90));
       }},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ASSERT_TRUE(BringToFront(OtherWindow));
    Case.Choose();
    if (HasFatalFailure()) return;
    MovePointerTo(AwayFromTheBar);
    WaitPastALeave();
    EXPECT_EQ(Describe(GetForegroundWindow()), "the bar");
  }
}

// Landed: the stand-in moved the current desktop, or, while the desktops are unknown, the
// shortcut's keys are up again.
TEST_F(KeyboardTest, ASwitchHandsTheKeyboardToTheWindowInFrontOnTheDesktopNowShown) {
  const auto ClickArrow = [this](int ClientX) {
    return [this, ClientX] {
      ASSERT_TRUE(HoverUntilInFront(Bar.Window, ClientX - 6, 20));
      TestSupport::ClickAt(BarPoint(Bar.Window, ClientX, 20));
    };
  };
  const struct {
    const char* Name;
    std::optional<int> From;  // none: the desktops are unknown
    std::string Options;
    std::wstring Shape;
    std::function<void()> Switch;
    std::optional<int> Expected;
  } Cases[] = {
      {"the next arrow", 0, "", L"", ClickArrow(96), 1},
      {"the next arrow, the desktops unknown", std::nullopt, "", L"", ClickArrow(96), std::nullopt},
      {"the previous arrow past a tool window and a minimised one", 1, "", L"covered", ClickArrow(32), 0},
      {"the next arrow, to a program's modal dialog", 0, "", L"modal", ClickArrow(96), 1},
      {"a notch of the wheel", 1, "<MouseWheel Type=\"2\">-1</MouseWheel>", L"",
       [this] {
         ASSERT_TRUE(HoverUntilInFront(Bar.Window, 120, 20));
         TurnWheel(-WHEEL_DELTA);
       },
       2},
      {"Go to desktop", 0, "", L"",
       [this] {
         ASSERT_TRUE(OpenBarMenu(Bar));
         TapKey('G');
         TapKey('3');
       },
       2},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    if (Case.From)
      ASSERT_TRUE(SetUpDesktops({3, dlWindows11, *Case.From}));
    else
      ClearDesktops();
    const TExplorerStandIn Explorer(dlWindows11);
    ASSERT_TRUE(Explorer.Hooked());
    Start(Case.Options, Case.Shape);
    if (HasFatalFailure()) return;
    if (Case.Shape == L"covered") {
      const HWND Tool = Other->WaitForWindow(std::wstring(OtherTitle) + L" tool");
      const HWND Minimised = Other->WaitForWindow(std::wstring(OtherTitle) + L" minimised");
      ASSERT_TRUE(IsIconic(Minimised));
      // The program's own windows, front to back: the two that cannot take the keyboard first.
      const auto CoversLieAbove = [&] {
        std::vector<HWND> Order;
        for (HWND Wnd : TopLevelWindowsOf(Other->Id()))
          if (IsWindowVisible(Wnd)) Order.push_back(Wnd);
        return Order.size() == 3 && Order[2] == OtherWindow && std::count(Order.begin(), Order.end(), Tool) == 1 &&
               std::count(Order.begin(), Order.end(), Minimised) == 1;
      };
      ASSERT_TRUE(WaitUntil(CoversLieAbove, 3000));
    }
    Recorder.Clear();
    Case.Switch();
    if (HasFatalFailure()) return;
    if (Case.Expected) {
      EXPECT_TRUE(WaitUntil([&] { return ReadCurrentDesktop(dlWindows11) == Case.Expected; }, 5000));
    } else {
      ASSERT_TRUE(Recorder.WaitForEvents(NextDesktop.size(), 5000));
      ExpectKeys(Recorder.Events(), NextDesktop, Case.Name);
    }
    EXPECT_TRUE(WaitForForeground(OtherWindow, 2000))
        << "the other program has the keyboard; in front: " << Describe(GetForegroundWindow());
    MovePointerTo(AwayFromTheBar);
  }
}

// The bar's menu opened again while a way runs: the way lands inside the menu's loop, and the
// menu and the keyboard stay with the user, also once the menu is closed.
TEST_F(KeyboardTest, AWayThatLandsWhileTheBarsMenuIsOpenLeavesTheMenuAndTheKeyboardWithTheUser) {
  ASSERT_TRUE(SetUpDesktops({6, dlWindows11, 0}));
  const TExplorerStandIn Explorer(dlWindows11, 350);
  ASSERT_TRUE(Explorer.Hooked());
  Start();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(OpenBarMenu(Bar));
  TapKey('G');
  TapKey('6');
  ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
  TapKey(VK_F10, VK_SHIFT);
  ASSERT_NE(WaitForMenu(Bar.Process->Id()), nullptr);
  ASSERT_NE(ReadCurrentDesktop(dlWindows11), std::optional<int>(5)) << "the menu opened before the way landed";
  EXPECT_TRUE(WaitUntil([] { return ReadCurrentDesktop(dlWindows11) == std::optional<int>(5); }, 5000));
  PumpMessages(500);
  EXPECT_NE(WaitForMenu(Bar.Process->Id(), 100), nullptr) << "the menu is still open";
  EXPECT_EQ(Describe(GetForegroundWindow()), "the bar");
  TapKey(VK_ESCAPE);
  ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
  WaitPastALeave();
  EXPECT_EQ(Describe(GetForegroundWindow()), "the bar");
}

// A hotkey while the bar's menu is open: its way lands inside the menu's loop, and the menu and
// the keyboard stay with the user. Posted, as the system posts it: under Wine the chord itself
// closes the menu first.
TEST_F(KeyboardTest, AHotKeysWayThatLandsWhileTheBarsMenuIsOpenLeavesTheMenuWithTheUser) {
  ASSERT_TRUE(SetUpDesktops({4, dlWindows11, 0}));
  const TExplorerStandIn Explorer(dlWindows11);
  ASSERT_TRUE(Explorer.Hooked());
  Start("<DesktopKeys Type=\"2\">-1</DesktopKeys>");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(OpenBarMenu(Bar));
  PostMessageW(Bar.Window, WM_HOTKEY, TDesktopKeys::FirstHotKeyId + 2,
               MAKELPARAM(MOD_CONTROL | MOD_WIN | MOD_ALT, '3'));
  EXPECT_TRUE(WaitUntil([] { return ReadCurrentDesktop(dlWindows11) == std::optional<int>(2); }, 5000));
  PumpMessages(500);
  EXPECT_NE(WaitForMenu(Bar.Process->Id(), 100), nullptr) << "the menu is still open";
  EXPECT_EQ(Describe(GetForegroundWindow()), "the bar");
  TapKey(VK_ESCAPE);
  EXPECT_TRUE(WaitForMenuGone(Bar.Process->Id()));
}

}  // namespace
