// One copy per logon session, and a data folder before anything else.
#include "BarProcess.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace BarTest;
using TestSupport::TestProcess;

namespace {

// Waits for the process to end, failing if it shows any window on the way.
::testing::AssertionResult EndsWithoutAWindow(const TestProcess& Process) {
  // Polls every 5 ms for up to 10 seconds, failing at once on any visible window of the process.
  const ULONGLONG Deadline = GetTickCount64() + 10000;
  while (Process.IsRunning()) {
    if (CountVisibleWindows(Process.Id()) > 0) return ::testing::AssertionFailure() << "a window appeared";
    if (GetTickCount64() > Deadline) return ::testing::AssertionFailure() << "still running";
    Sleep(5);
  }
  // The code starts at 1, so a failed GetExitCodeProcess counts as a nonzero exit.
  DWORD Code = 1;
  GetExitCodeProcess(Process.Handle(), &Code);
  if (Code != 0) return ::testing::AssertionFailure() << "exit code " << Code;
  return ::testing::AssertionSuccess();
}

TEST(SingleInstanceTest, ASecondCopyEndsAtOnceAndTheFirstRunsOn) {
  TBar First = StartBar();
  ASSERT_NE(First.Window, nullptr);
  auto Second = TestProcess::Start(MorvaneExe());
  ASSERT_TRUE(Second);
  // The second copy must end silently while the first keeps its bar shown.
  EXPECT_TRUE(EndsWithoutAWindow(*Second));
  EXPECT_TRUE(First.Process->IsRunning());
  EXPECT_TRUE(IsWindowVisible(First.Window));
  PostMessageW(First.Window, WM_CLOSE, 0, 0);
  EXPECT_EQ(First.Process->WaitForExit(), std::optional<DWORD>(0));
}

TEST(SingleInstanceTest, ACopyStartedAfterTheFirstHasEndedRuns) {
  // Two starts in a row show the guard is freed when a copy ends.
  for (int Run = 1; Run <= 2; ++Run) {
    TBar Bar = StartBar();
    ASSERT_NE(Bar.Window, nullptr) << "run " << Run;
    PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
    EXPECT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0)) << "run " << Run;
  }
}

TEST(SingleInstanceTest, EightCopiesStartedTogetherLeaveExactlyOne) {
  TestSupport::ResetMakerDataFolder();
  std::vector<TestProcess> Copies;
  for (int I = 0; I < 8; ++I) {
    auto Copy = TestProcess::Start(MorvaneExe());
    ASSERT_TRUE(Copy);
    Copies.push_back(std::move(*Copy));
  }
  auto Running = [&] {
    int Count = 0;
    for (const auto& Copy : Copies) Count += Copy.IsRunning() ? 1 : 0;
    return Count;
  };
  // The wait ends once one copy or none is left. The later pause and exact check catch the case
  // where the last copy also ended.
  ASSERT_TRUE(WaitUntil([&] { return Running() <= 1; }, 20000)) << Running() << " still running";
  TestSupport::PumpMessages(1000);
  ASSERT_EQ(Running(), 1);
  for (const auto& Copy : Copies) {
    if (Copy.IsRunning()) {
      HWND Bar = Copy.WaitForWindow(BarTitle);
      ASSERT_NE(Bar, nullptr) << "the copy that stayed shows the bar";
      PostMessageW(Bar, WM_CLOSE, 0, 0);
      EXPECT_EQ(Copy.WaitForExit(), std::optional<DWORD>(0));
    } else {
      // A timeout of 0 reads the exit code of a copy that has already ended, without waiting; each
      // such copy must have ended with 0.
      EXPECT_EQ(Copy.WaitForExit(0), std::optional<DWORD>(0));
    }
  }
}

TEST(SingleInstanceTest, ADataFolderThatCannotBeMadeEndsEveryStartSilently) {
  TestSupport::ResetMakerDataFolder();
  // A plain file where the maker's folder belongs.
  ASSERT_TRUE(TestSupport::WriteFileBytes(TestSupport::RoamingAppDataPath() + L"\\Ovix Project", "in the way"));
  for (int Start = 1; Start <= 2; ++Start) {
    auto Copy = TestProcess::Start(MorvaneExe());
    ASSERT_TRUE(Copy);
    EXPECT_TRUE(EndsWithoutAWindow(*Copy)) << "start " << Start;
  }
  EXPECT_TRUE(TestSupport::ResetMakerDataFolder());
  TBar Bar = StartBar();
  // A normal start after the reset shows the bar, so no copy that ended kept the single-instance
  // guard. The close is posted only if a bar was found.
  EXPECT_NE(Bar.Window, nullptr) << "the guard was never taken by the copies that ended";
  if (Bar.Window) PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
}

}  // namespace
