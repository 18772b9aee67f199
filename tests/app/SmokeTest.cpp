// Morvane.exe starts under the test display, shows its window and ends on a close request.
#include "tests/support/TempFolder.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

using namespace TestSupport;

TEST(SmokeTest, StartsShowsTheBarAndEndsOnCloseWithExitCodeZero) {
  ResetMakerDataFolder();
  auto Process = TestProcess::Start(ToWindowsPath(MORVANE_EXE));
  ASSERT_TRUE(Process);
  HWND Bar = Process->WaitForWindow(L"Morvane");
  ASSERT_NE(Bar, nullptr);
  PostMessageW(Bar, WM_CLOSE, 0, 0);
  EXPECT_EQ(Process->WaitForExit(), std::optional<DWORD>(0));
}
