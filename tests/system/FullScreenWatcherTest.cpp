// What the full-screen watch hears while another program is in front, and what it asks then:
// the real hooks and the real shell, with another process that moves its focus and caret and
// raises the foreground event as Windows does.
#include "system/FullScreenWatcher.h"

#include "tests/helpers/TestWindow.h"
#include "tests/support/FieldsProgram.h"
#include "ui/Application.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <map>
#include <optional>
#include <vector>

namespace {

using HelperTests::TTestWindow;
using TestSupport::TFieldsProgram;
using namespace TestSupport;

// Sets the real hooks, notes each one, and counts the events that reach the watcher through
// them. Window events carry no context, so the one stand-in is found here.
class TCountingHooks : public TWinEventHooks {
 public:
  TCountingHooks() { Counting = this; }
  ~TCountingHooks() override { Counting = nullptr; }
  HWINEVENTHOOK Hook(DWORD Event, DWORD Process, WINEVENTPROC Proc) override {
    Set.push_back({Event, Process});
    WatcherProc = Proc;
    return SystemWinEventHooks().Hook(Event, Process, CountingProc);
  }
  int Reached(DWORD Event) const {
    const auto Found = Arrived.find(Event);
    return Found == Arrived.end() ? 0 : Found->second;
  }
  bool EverHooked(DWORD Event) const {
    for (const auto& Hook : Set)
      if (Hook.Event == Event) return true;
    return false;
  }

  struct THook {
    DWORD Event;
    DWORD Process;
  };
  std::vector<THook> Set;

 private:
  static void CALLBACK CountingProc(HWINEVENTHOOK Hook, DWORD Event, HWND Wnd, LONG Object, LONG Child, DWORD Thread,
                                    DWORD Time) {
    if (!Counting) return;
    ++Counting->Arrived[Event];
    Counting->WatcherProc(Hook, Event, Wnd, Object, Child, Thread, Time);
  }
  static inline TCountingHooks* Counting = nullptr;
  WINEVENTPROC WatcherProc = nullptr;
  std::map<DWORD, int> Arrived;
};

// The system's answers, counted.
class TCountingQuestions : public TFrontQuestions {
 public:
  DWORD ProcessOf(HWND Wnd) override {
    ++Asked;
    return SystemFrontQuestions().ProcessOf(Wnd);
  }
  HMONITOR FullScreenMonitor(HWND Wnd) override {
    ++Asked;
    return SystemFrontQuestions().FullScreenMonitor(Wnd);
  }
  int Asked = 0;
};

class FullScreenWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fields = TFieldsProgram::Start(ToWindowsPath(FIELDS_WINDOW_EXE), L"Fields in front");
    ASSERT_TRUE(Fields);
  }
  TFullScreenWatcher& Watch() {
    Watcher.emplace(
        Application, Bar.Get(), [this](HMONITOR Covered) { Changes.push_back(Covered != nullptr); }, Hooks, Questions);
    Watcher->Check();
    return *Watcher;
  }
  // Runs the test's messages until the watcher has asked something; false after a while.
  bool AskedSoon() {
    for (int Turn = 0; Turn < 250 && Questions.Asked == 0; ++Turn) PumpMessages(20);
    return Questions.Asked > 0;
  }

  Ui::TApplication Application{L"Full-screen watcher test"};
  TTestWindow Bar{{0, 0, 200, 70}};
  TCountingHooks Hooks;
  TCountingQuestions Questions;
  std::optional<TFieldsProgram> Fields;
  std::optional<TFullScreenWatcher> Watcher;
  std::vector<bool> Changes;
};

// Windows raises the foreground event at every change of the front: from the first one on, the
// focus moving inside a program wakes the bar no more.
TEST_F(FullScreenWatcherTest, AfterTheSystemsFirstForegroundEventFocusMovesNoLongerReachTheWatch) {
  Watch();
  ASSERT_TRUE(Fields->Command(fcMoveFocus));
  const int FocusMoves = Hooks.Reached(EVENT_OBJECT_FOCUS);
  ASSERT_GT(FocusMoves, 0) << "until then, the focus events are the sign of a new front that Wine gives";

  ASSERT_TRUE(Fields->Command(fcRaiseForeground));
  ASSERT_EQ(Hooks.Reached(EVENT_SYSTEM_FOREGROUND), 1);
  for (int Move = 0; Move < 3; ++Move) ASSERT_TRUE(Fields->Command(fcMoveFocus));
  EXPECT_EQ(Hooks.Reached(EVENT_OBJECT_FOCUS), FocusMoves);

  ASSERT_TRUE(Fields->Command(fcRaiseForeground));
  EXPECT_EQ(Hooks.Reached(EVENT_SYSTEM_FOREGROUND), 2) << "the foreground events are still heard";
}

// The caret of the program in front moves at every key typed; the watch has no hook on where
// windows are.
TEST_F(FullScreenWatcherTest, TheWatchHooksTheFrontChangingForEveryProcessAndNothingElse) {
  Watch();
  for (int Move = 0; Move < 3; ++Move) ASSERT_TRUE(Fields->Command(fcMoveCaret));
  ASSERT_TRUE(Fields->Command(fcRaiseForeground));
  ASSERT_EQ(Hooks.Set.size(), 2u);
  EXPECT_EQ(Hooks.Set[0].Event, static_cast<DWORD>(EVENT_SYSTEM_FOREGROUND));
  EXPECT_EQ(Hooks.Set[1].Event, static_cast<DWORD>(EVENT_OBJECT_FOCUS));
  for (const auto& Hook : Hooks.Set) EXPECT_EQ(Hook.Process, 0u);
  EXPECT_FALSE(Hooks.EverHooked(EVENT_OBJECT_LOCATIONCHANGE));
}

TEST_F(FullScreenWatcherTest, AFocusMoveThatLeavesTheSameWindowInFrontAsksNothing) {
  Watch();
  ASSERT_GT(Questions.Asked, 0) << "the first look asks";
  Questions.Asked = 0;
  const int Before = Hooks.Reached(EVENT_OBJECT_FOCUS);
  for (int Move = 0; Move < 3; ++Move) ASSERT_TRUE(Fields->Command(fcMoveFocus));
  ASSERT_GT(Hooks.Reached(EVENT_OBJECT_FOCUS), Before) << "the focus events reached the watch";
  EXPECT_EQ(Questions.Asked, 0);

  // A new window in front is a focus move too, and the only sign of it that Wine gives.
  auto Other = TFieldsProgram::Start(ToWindowsPath(FIELDS_WINDOW_EXE), L"Another program in front");
  ASSERT_TRUE(Other);
  EXPECT_TRUE(AskedSoon()) << "a new window in front is looked at";
}

// A window going full-screen where it is changes no front: the shell's notice to the bar is
// the sign, and Wine sends none, so the test sends it as the shell would.
TEST_F(FullScreenWatcherTest, TheShellsNoticeOfAFullScreenProgramDecidesAgain) {
  TFullScreenWatcher& Watcher = Watch();
  const UINT Notice = RegisterWindowMessageW(AppBarNoticeName);
  ASSERT_NE(Notice, 0u);
  ASSERT_TRUE(Changes.empty()) << "an ordinary window in front";
  ASSERT_TRUE(Fields->Command(fcCoverMonitor, 1));
  ASSERT_TRUE(Changes.empty()) << "no window event told of it";

  EXPECT_EQ(Watcher.HandleMessage(Notice, ABN_POSCHANGED, 0), std::optional<LRESULT>(0));
  EXPECT_TRUE(Changes.empty()) << "another notice decides nothing";
  EXPECT_EQ(Watcher.HandleMessage(Notice, ABN_FULLSCREENAPP, TRUE), std::optional<LRESULT>(0));
  EXPECT_EQ(Changes, std::vector<bool>{true});

  ASSERT_TRUE(Fields->Command(fcCoverMonitor, 0));
  Watcher.HandleMessage(Notice, ABN_FULLSCREENAPP, FALSE);
  EXPECT_EQ(Changes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Watcher.HandleMessage(WM_NULL, ABN_FULLSCREENAPP, TRUE).has_value()) << "not the bar's notice";
}

// The shell refuses a window that is registered already.
TEST_F(FullScreenWatcherTest, TheBarIsAnApplicationBarForAsLongAsTheWatchRuns) {
  APPBARDATA Data{};
  Data.cbSize = sizeof(Data);
  Data.hWnd = Bar.Get();
  Data.uCallbackMessage = RegisterWindowMessageW(AppBarNoticeName);
  Watch();
  EXPECT_FALSE(SHAppBarMessage(ABM_NEW, &Data)) << "registered by the watch";
  Watcher.reset();
  EXPECT_TRUE(SHAppBarMessage(ABM_NEW, &Data)) << "removed with it";
  SHAppBarMessage(ABM_REMOVE, &Data);
}

}  // namespace
