// The bar steps aside for a full-screen program of another process and comes back after it.
#include "BarMenuDriver.h"

#include "system/FullScreenWatcher.h"
#include "tests/support/FieldsProgram.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>

using namespace BarTest;
using namespace TestSupport;

namespace {

// Builds the cover program's command: a popup at the origin as wide and tall as the primary
// monitor, e.g. "popup 0 0 1920 1080" on a 1920 by 1080 screen.
std::wstring PrimaryCover() {
  return L"popup 0 0 " + std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L" " +
         std::to_wstring(GetSystemMetrics(SM_CYSCREEN));
}

// The bar's window, shown or not; the hidden application window has the same title.
HWND BarWindowOf(DWORD ProcessId) {
  // The class buffer holds 32 characters; a longer class name comes back cut short and cannot
  // match.
  for (HWND Wnd : TopLevelWindowsOf(ProcessId)) {
    wchar_t Class[32] = {};
    GetClassNameW(Wnd, Class, 32);
    if (std::wstring(Class) == L"Tmainform") return Wnd;
  }
  return nullptr;
}

class FullScreenTest : public ::testing::Test {
 protected:
  void Start(const std::string& SettingsBytes) {
    MovePointerTo({1000, 900});
    PrepareSettingsFile(SettingsBytes);
    Bar = StartBarOnCurrentProfile();
    ASSERT_NE(Bar.Window, nullptr);
  }
  void TearDown() override {
    // Only a cover that was started is ended, before the bar is closed, so no full-screen window
    // is left for the next test.
    if (Cover) Cover->Terminate();
    CloseBar(Bar);
    ResetMakerDataFolder();
  }
  void CloseCover() {
    // An exit code of 0 shows the cover ended through its own close, not by being killed.
    PostMessageW(CoverWindow, WM_CLOSE, 0, 0);
    ASSERT_EQ(Cover->WaitForExit(), std::optional<DWORD>(0));
  }
  bool BarHidden() const { return !IsWindowVisible(Bar.Window); }
  // Nothing happens for a while that a hide would have needed.
  bool StaysVisible() const {
    // A hide that comes later than 1.5 seconds still lets this return true.
    return !WaitUntil([&] { return BarHidden(); }, 1500);
  }
  bool StaysHidden() const {
    return !WaitUntil([&] { return !BarHidden(); }, 1500);
  }
  // Returns once the bar has handled every window event raised before.
  void LetTheBarCatchUp() const {
    DWORD_PTR Answer = 0;
    // The 5 second timeout turns a bar that no longer answers into a failed assertion instead of a
    // hang.
    ASSERT_TRUE(SendMessageTimeoutW(Bar.Window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &Answer));
  }
  // The shell's word to an application bar, which Wine never sends.
  void TellFullScreen(bool Opened) const {
    DWORD_PTR Answer = 0;
    // Sent, not posted, so the bar has acted on the notice by the time this returns; Opened
    // travels as the lParam.
    ASSERT_TRUE(SendMessageTimeoutW(Bar.Window, RegisterWindowMessageW(AppBarNoticeName), ABN_FULLSCREENAPP, Opened,
                                    SMTO_NORMAL, 5000, &Answer));
  }

  TBar Bar;
  // Empty until a cover is started; the session loop resets it so each case starts its own.
  std::optional<TestProcess> Cover;
  HWND CoverWindow = nullptr;
};

const std::string PositionOnly =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><Window><Left Type=\"9\">300</Left><Top Type=\"9\">400</Top>"
    "</Window></root>\n";

TEST_F(FullScreenTest, ABorderlessWindowOverThePrimaryMonitorHidesTheBarUntilItCloses) {
  Start(PositionOnly);
  CoverWindow = StartCoverWindow(Cover, L"Full-screen program", PrimaryCover());
  ASSERT_NE(CoverWindow, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return BarHidden(); }, 1000)) << "hidden within a second";
  // Taken while hidden, to show that coming back does not move the client area.
  const POINT ClientWhileHidden = BarPoint(Bar.Window, 0, 0);

  CloseCover();
  ASSERT_TRUE(WaitUntil([&] { return !BarHidden(); }, 3000)) << "back once the program has gone";
  const WindowFacts Facts = ReadWindowFacts(Bar.Window);
  EXPECT_TRUE(Facts.TopMost);
  EXPECT_FALSE(Facts.Foreground) << "it does not take the foreground";
  EXPECT_TRUE(IsCompact(Bar.Window)) << "the look of a bar whose program is not active";
  const POINT Client = BarPoint(Bar.Window, 0, 0);
  EXPECT_EQ(Client.x, ClientWhileHidden.x);
  EXPECT_EQ(Client.y, ClientWhileHidden.y);
  EXPECT_EQ(Facts.Rect.left, 300) << "where it was";
}

TEST_F(FullScreenTest, AMaximisedOrdinaryWindowHidesNothing) {
  Start(PositionOnly);
  CoverWindow = StartCoverWindow(Cover, L"Maximised program", L"maximised");
  ASSERT_NE(CoverWindow, nullptr);
  // Without a real maximise the check below would pass for the wrong reason.
  ASSERT_TRUE(IsZoomed(CoverWindow));
  EXPECT_TRUE(StaysVisible());
}

// Browsers, editors and terminals draw their own title bar: maximised, their client area covers
// the whole monitor, but they are ordinary windows.
TEST_F(FullScreenTest, AMaximisedWindowThatDrawsItsOwnTitleBarHidesNothing) {
  Start(PositionOnly);
  CoverWindow = StartCoverWindow(Cover, L"Browser", L"selfdrawn");
  ASSERT_NE(CoverWindow, nullptr);
  ASSERT_TRUE(IsZoomed(CoverWindow));
  EXPECT_TRUE(StaysVisible());
}

TEST_F(FullScreenTest, AFullScreenProgramInFrontAtTheStartKeepsTheBarHiddenUntilItCloses) {
  MovePointerTo({1000, 900});
  PrepareSettingsFile(PositionOnly);
  CoverWindow = StartCoverWindow(Cover, L"Full-screen program", PrimaryCover());
  ASSERT_NE(CoverWindow, nullptr);
  // Started directly, since the usual start waits for a visible window and this bar is to stay
  // hidden from the first.
  Bar.Process = TestProcess::Start(MorvaneExe());
  ASSERT_TRUE(Bar.Process);
  // The lambda stores the window it finds in Bar.Window, so later checks use it.
  ASSERT_TRUE(WaitUntil([&] { return (Bar.Window = BarWindowOf(Bar.Process->Id())) != nullptr; }, 10000));
  EXPECT_FALSE(WaitUntil([&] { return !BarHidden(); }, 2000)) << "never shown over the full-screen program";
  // The cover must still be in front, or the bar staying hidden would prove nothing.
  ASSERT_EQ(GetForegroundWindow(), CoverWindow);

  CloseCover();
  ASSERT_TRUE(WaitUntil([&] { return !BarHidden(); }, 3000)) << "shown once the program has gone";
  const WindowFacts Facts = ReadWindowFacts(Bar.Window);
  EXPECT_TRUE(Facts.TopMost);
  EXPECT_TRUE(IsCompact(Bar.Window)) << "the look of a bar whose program is not active";
  EXPECT_EQ(Facts.Rect.left, 300) << "where it was stored";
}

// Under Wine only the end of the program in front brings the bar back, so the wait must be
// on that program.
TEST_F(FullScreenTest, TwoFullScreenProgramsInTurnKeepTheBarHiddenUntilTheLastHasClosed) {
  Start(PositionOnly);
  CoverWindow = StartCoverWindow(Cover, L"First full-screen program", PrimaryCover());
  ASSERT_NE(CoverWindow, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return BarHidden(); }, 3000));
  std::optional<TestProcess> Second;
  HWND SecondWindow = StartCoverWindow(Second, L"Second full-screen program", PrimaryCover());
  ASSERT_NE(SecondWindow, nullptr);
  // The second program must be in front, so closing the first leaves a full-screen program still
  // in front.
  ASSERT_EQ(GetForegroundWindow(), SecondWindow);

  CloseCover();
  EXPECT_TRUE(StaysHidden()) << "the second program is still in front";
  PostMessageW(SecondWindow, WM_CLOSE, 0, 0);
  ASSERT_EQ(Second->WaitForExit(), std::optional<DWORD>(0));
  EXPECT_TRUE(WaitUntil([&] { return !BarHidden(); }, 3000)) << "back once the second has gone";
}

// A video player going full-screen where it is changes no front: the shell tells the bar.
TEST_F(FullScreenTest, AProgramInFrontGoingFullScreenWhereItIsHidesTheBarWhenTheShellTells) {
  Start(PositionOnly);
  auto Player = TFieldsProgram::Start(FieldsExe(), L"Video player");
  ASSERT_TRUE(Player);
  LetTheBarCatchUp();
  // The bar catches up after the cover command, so a bar still shown here means no window event
  // told of the change, not that the event is still queued.
  ASSERT_TRUE(Player->Command(fcCoverMonitor, 1));
  LetTheBarCatchUp();
  ASSERT_FALSE(BarHidden()) << "no window event told of it";

  TellFullScreen(true);
  // No wait is needed: the notice was sent synchronously, and the bar had acted on it by the time
  // it returned.
  EXPECT_TRUE(BarHidden());
  ASSERT_TRUE(Player->Command(fcCoverMonitor, 0));
  // The player leaves its full-screen view before the shell's word, so the bar finds nothing left
  // to step aside for.
  TellFullScreen(false);
  EXPECT_FALSE(BarHidden()) << "back when the player leaves its full-screen view";
}

// Once the system has raised a foreground event, the bar hears no focus moves, so the next
// front is known from its own foreground event.
TEST_F(FullScreenTest, AfterTheSystemsFirstForegroundEventTheNextFrontIsHeardFromItsOwn) {
  Start(PositionOnly);
  auto Editor = TFieldsProgram::Start(FieldsExe(), L"Editor");
  ASSERT_TRUE(Editor);
  ASSERT_TRUE(Editor->Command(fcRaiseForeground));
  CoverWindow = StartCoverWindow(Cover, L"Full-screen program", PrimaryCover());
  ASSERT_NE(CoverWindow, nullptr);
  // The test raises the foreground event for the cover window itself.
  NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, CoverWindow, OBJID_WINDOW, CHILDID_SELF);
  EXPECT_TRUE(WaitUntil([&] { return BarHidden(); }, 3000));
}

TEST_F(FullScreenTest, WithTheOptionOffNothingIsHidden) {
  Start(OptionsFile("<HideOverFullScreen Type=\"2\">0</HideOverFullScreen>"));
  CoverWindow = StartCoverWindow(Cover, L"Full-screen program", PrimaryCover());
  ASSERT_NE(CoverWindow, nullptr);
  EXPECT_TRUE(StaysVisible());
}

TEST_F(FullScreenTest, ACloseOrTheEndOfTheSessionWhileHiddenSavesThePlace) {
  const struct {
    const char* Name;
    bool SessionEnd;
  } Cases[] = {{"close", false}, {"end of the session", true}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Start(PositionOnly);
    CoverWindow = StartCoverWindow(Cover, L"Full-screen program", PrimaryCover());
    ASSERT_NE(CoverWindow, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return BarHidden(); }, 3000));
    DWORD_PTR Answer = 0;
    if (Case.SessionEnd) {
      // The query must be answered within 5 seconds; the end-session send's result is not
      // asserted, only the exit code below.
      ASSERT_TRUE(SendMessageTimeoutW(Bar.Window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &Answer));
      SendMessageTimeoutW(Bar.Window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &Answer);
    } else {
      PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
    }
    ASSERT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0));
    // Cleared so TearDown and the next case do not act on the process that has exited.
    Bar = {};
    const auto Stored = StoredPosition();
    ASSERT_TRUE(Stored);
    EXPECT_EQ(Stored->x, 300);
    // 400 is the top from PositionOnly: the stored place is the full look's, not shifted by a
    // compact caption.
    EXPECT_EQ(Stored->y, 400) << "the top of the full look";
    CloseCover();
    Cover.reset();
  }
}

}  // namespace
