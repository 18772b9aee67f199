// The sign-in shortcut, made and read in a folder of the test's own; the shell's link object
// reads back what it starts.
#include "system/StartupShortcut.h"

#include "tests/support/ShortcutTarget.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

class StartupShortcutTest : public ::testing::Test {
 protected:
  TestSupport::TempFolder Folder;
  // Built from Folder, which is declared just before it and so is set up first.
  const TStartupShortcut Shortcut{Folder.File(L"Morvane.lnk")};
  // The test program's own path, used as a real exe to point at.
  const std::wstring Exe = RunningExePath();
};

TEST_F(StartupShortcutTest, TheRunningProgramIsAFullPathToAnExe) {
  ASSERT_GT(Exe.size(), 4u);
  EXPECT_EQ(Exe.substr(Exe.size() - 4), L".exe");
  EXPECT_TRUE(TestSupport::PathExists(Exe));
}

TEST_F(StartupShortcutTest, TheStartupFolderHoldsMorvaneLnk) {
  // Only the path is read; nothing is written to the real Startup folder.
  const std::wstring Path = TStartupShortcut::InStartupFolder(L"Morvane.lnk").LinkPath();
  const std::size_t Slash = Path.find_last_of(L'\\');
  ASSERT_NE(Slash, std::wstring::npos) << "no folder";
  EXPECT_EQ(Path.substr(Slash), L"\\Morvane.lnk");
  EXPECT_TRUE(TestSupport::IsDirectory(Path.substr(0, Slash))) << "the Startup folder exists";
}

TEST_F(StartupShortcutTest, CreatedItStartsTheProgramInItsFolderAndDeletedItIsGone) {
  EXPECT_FALSE(Shortcut.PointsAt(Exe)) << "no shortcut yet";
  ASSERT_EQ(Shortcut.Create(Exe), S_OK);
  // Read through the shell's link object, independently of TStartupShortcut.
  const auto Facts = TestSupport::ReadShortcut(Shortcut.LinkPath());
  ASSERT_TRUE(Facts);
  // CompareStringOrdinal with TRUE ignores case, since the shell may hand back the target in
  // another case.
  EXPECT_EQ(CompareStringOrdinal(Facts->Target.c_str(), -1, Exe.c_str(), -1, TRUE), CSTR_EQUAL) << Facts->Target;
  // The working folder is the exe's folder, without its trailing backslash.
  const std::wstring ExeFolder = Exe.substr(0, Exe.find_last_of(L'\\'));
  EXPECT_EQ(CompareStringOrdinal(Facts->WorkingFolder.c_str(), -1, ExeFolder.c_str(), -1, TRUE), CSTR_EQUAL)
      << Facts->WorkingFolder;
  EXPECT_TRUE(Shortcut.PointsAt(Exe));

  ASSERT_EQ(Shortcut.Delete(), S_OK);
  EXPECT_FALSE(TestSupport::PathExists(Shortcut.LinkPath()));
  EXPECT_FALSE(Shortcut.PointsAt(Exe));
  EXPECT_EQ(Shortcut.Delete(), S_OK) << "deleting what is not there is no failure";
}

TEST_F(StartupShortcutTest, OnlyTheSamePathCountsAndCreatingAgainPointsItHere) {
  // The same path in upper case, to show PointsAt ignores case.
  std::wstring Upper = Exe;
  for (wchar_t& C : Upper) C = towupper(C);
  // A second copy at another path, so the two targets differ only in place.
  const std::wstring OtherCopy = Folder.File(L"Morvane.exe");
  ASSERT_TRUE(TestSupport::WriteFileBytes(OtherCopy, "MZ"));

  ASSERT_EQ(Shortcut.Create(OtherCopy), S_OK);
  EXPECT_TRUE(Shortcut.PointsAt(OtherCopy));
  EXPECT_FALSE(Shortcut.PointsAt(Exe)) << "a shortcut to another copy";
  // Creating over an existing shortcut repoints it at the new target.
  ASSERT_EQ(Shortcut.Create(Exe), S_OK);
  EXPECT_TRUE(Shortcut.PointsAt(Exe));
  EXPECT_TRUE(Shortcut.PointsAt(Upper)) << "paths compare without regard to case";
  EXPECT_FALSE(Shortcut.PointsAt(OtherCopy));
}

TEST_F(StartupShortcutTest, AFileThatIsNoShortcutPointsNowhere) {
  // A file that exists but is no link reads as pointing nowhere rather than failing.
  ASSERT_TRUE(TestSupport::WriteFileBytes(Shortcut.LinkPath(), "not a shortcut"));
  EXPECT_FALSE(Shortcut.PointsAt(Exe));
  // With an empty path there is no link to read, and creating one fails.
  EXPECT_FALSE(TStartupShortcut(L"").PointsAt(Exe));
  EXPECT_TRUE(FAILED(TStartupShortcut(L"").Create(Exe)));
}

}  // namespace
