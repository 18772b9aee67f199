// The bar's desktop commands in process, with Explorer's values in this prefix's registry: the
// step timer runs on a window of the test's, whose WM_TIMER goes to the switcher as the bar's does.
#include "desktops/DesktopSwitcher.h"

#include "tests/support/DesktopRegistry.h"
#include "ui/Application.h"

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// The bar's stand-in: the window the step timer runs on.
HWND MessageWindow() {
  return CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
}

class DesktopSwitcherTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearDesktops(); }
  void TearDown() override { ClearDesktops(); }
};

// Nothing here switches the desktop, so a plain switch waits out its step's time; once that is
// over, no timer of the step is left to wake the bar again.
TEST_F(DesktopSwitcherTest, AStepsTimeEndsOnceItIsUp) {
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Current = 0}));
  Ui::TApplication Application(L"Desktop switcher test");
  const Win::WindowHandle Bar(MessageWindow());
  ASSERT_TRUE(Bar);
  TDesktopSwitcher Switcher(Application, Bar.Get(), nullptr);
  Switcher.Switch(dmNext, false);
  MSG Timer{};
  ASSERT_GT(GetMessageW(&Timer, Bar.Get(), WM_TIMER, WM_TIMER), 0) << "the step's time ran out";
  EXPECT_TRUE(Switcher.HandleTimer(Timer.wParam));
  EXPECT_FALSE(KillTimer(Bar.Get(), Timer.wParam)) << "the step's timer is gone";
}

// Nothing here moves the desktop, so the way to the third desktop waits for its step; a key for a
// desktop that is not there leaves it to go on, and the step's time still comes.
TEST_F(DesktopSwitcherTest, APlaceWithNoDesktopLeavesAWayUnderWay) {
  ASSERT_TRUE(SetUpDesktops({.Count = 4, .Current = 0}));
  Ui::TApplication Application(L"Desktop switcher test");
  const Win::WindowHandle Bar(MessageWindow());
  ASSERT_TRUE(Bar);
  TDesktopSwitcher Switcher(Application, Bar.Get(), nullptr);
  Switcher.GoToPlace(2, 0);
  Switcher.GoToPlace(8, 0);
  Switcher.GoToPlace(4, MOD_CONTROL | MOD_WIN | MOD_ALT);
  // Long past the step's time: the test's own timer ends the wait when the step's never comes.
  constexpr UINT_PTR GiveUpTimer = 1;
  ASSERT_TRUE(SetTimer(Bar.Get(), GiveUpTimer, 4 * DesktopStepTimeoutMs, nullptr));
  MSG Timer{};
  ASSERT_GT(GetMessageW(&Timer, Bar.Get(), WM_TIMER, WM_TIMER), 0);
  KillTimer(Bar.Get(), GiveUpTimer);
  EXPECT_NE(Timer.wParam, GiveUpTimer) << "the way's step timer still ran";
  EXPECT_TRUE(Switcher.HandleTimer(Timer.wParam));
}

// A new desktop or a closed one lands as a plain switch does: once the registry shows another
// desktop current, and not as soon as the shortcut is sent, so the keyboard goes on only then.
TEST_F(DesktopSwitcherTest, NewAndCloseDesktopLandOnceTheRegistryShowsAnotherDesktop) {
  const struct {
    const char* Name;
    void (TDesktopSwitcher::*Command)();
  } Cases[] = {{"new desktop", &TDesktopSwitcher::NewDesktop}, {"close this desktop", &TDesktopSwitcher::CloseDesktop}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ASSERT_TRUE(SetUpDesktops({.Count = 3, .Current = 0}));
    Ui::TApplication Application(L"Desktop switcher test");
    const Win::WindowHandle Bar(MessageWindow());
    ASSERT_TRUE(Bar);
    TDesktopSwitcher Switcher(Application, Bar.Get(), nullptr);
    int Landings = 0;
    Switcher.OnLanded = [&] { ++Landings; };
    (Switcher.*Case.Command)();
    ASSERT_EQ(Landings, 0) << "sent, and the registry still shows the desktop it left";
    ASSERT_TRUE(WriteCurrentDesktop(dlWindows11, 1));
    MSG Timer{};
    ASSERT_GT(GetMessageW(&Timer, Bar.Get(), WM_TIMER, WM_TIMER), 0) << "the step's time ran out";
    EXPECT_TRUE(Switcher.HandleTimer(Timer.wParam));
    EXPECT_EQ(Landings, 1) << "the registry shows another desktop current";
  }
}

}  // namespace
