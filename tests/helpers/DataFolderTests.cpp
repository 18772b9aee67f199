// ForceDataFolder on the test prefix's real application-data folders.
#include "helpers/Ovix.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TestSupport::IsDirectory;
using TestSupport::PathExists;

const std::wstring Name = L"Folder test";

class ForceDataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(TestSupport::RoamingAppDataPath().empty());
    Clean();
  }
  void TearDown() override { Clean(); }
  void Clean() {
    EXPECT_TRUE(TestSupport::ResetMakerDataFolder());
    EXPECT_TRUE(TestSupport::RemoveTree(CommonMaker()));
    Ovix::UserDataPath.clear();
    Ovix::CommonDataPath.clear();
  }
  static std::wstring UserMaker() { return TestSupport::RoamingAppDataPath() + L"\\Ovix Project"; }
  static std::wstring CommonMaker() { return Ovix::GetSpecialFolderPath(Ovix::sfCommonAppData) + L"\\Ovix Project"; }
};

TEST_F(ForceDataFolderTest, MakesWhatIsMissingAndKeepsWhatIsThere) {
  enum TStart { stClean, stMakerOnly, stBoth };
  const struct {
    const char* Name;
    TStart Start;
  } Cases[] = {{"clean profile", stClean}, {"maker folder there", stMakerOnly}, {"both there", stBoth}};
  const std::wstring Maker = UserMaker(), Program = Maker + L"\\" + Name;
  for (const auto& Case : Cases) {
    Clean();
    if (Case.Start != stClean) {
      ASSERT_TRUE(CreateDirectoryW(Maker.c_str(), nullptr)) << Case.Name;
      ASSERT_TRUE(TestSupport::WriteFileBytes(Maker + L"\\other.xml", "x")) << Case.Name;
    }
    if (Case.Start == stBoth) {
      ASSERT_TRUE(CreateDirectoryW(Program.c_str(), nullptr)) << Case.Name;
      ASSERT_TRUE(TestSupport::WriteFileBytes(Program + L"\\kept.xml", "y")) << Case.Name;
    }
    EXPECT_TRUE(Ovix::ForceDataFolder(Name, false)) << Case.Name;
    EXPECT_EQ(Ovix::UserDataPath, Program + L"\\") << Case.Name;
    EXPECT_TRUE(Ovix::CommonDataPath.empty()) << Case.Name;
    EXPECT_TRUE(IsDirectory(Program)) << Case.Name;
    EXPECT_EQ(PathExists(Maker + L"\\other.xml"), Case.Start != stClean) << Case.Name;
    EXPECT_EQ(PathExists(Program + L"\\kept.xml"), Case.Start == stBoth) << Case.Name;
  }
}

TEST_F(ForceDataFolderTest, AFileInTheWayIsFalseAndNothingIsCreated) {
  const std::wstring Maker = UserMaker(), Program = Maker + L"\\" + Name;
  const struct {
    const char* Name;
    std::wstring Blocker;
  } Cases[] = {{"file for the maker folder", Maker}, {"file for the program folder", Program}};
  for (const auto& Case : Cases) {
    Clean();
    if (Case.Blocker == Program) {
      ASSERT_TRUE(CreateDirectoryW(Maker.c_str(), nullptr)) << Case.Name;
    }
    ASSERT_TRUE(TestSupport::WriteFileBytes(Case.Blocker, "not a folder")) << Case.Name;
    EXPECT_FALSE(Ovix::ForceDataFolder(Name, false)) << Case.Name;
    EXPECT_TRUE(PathExists(Case.Blocker) && !IsDirectory(Case.Blocker)) << Case.Name;
    EXPECT_FALSE(IsDirectory(Program)) << Case.Name;
  }
}

TEST_F(ForceDataFolderTest, AllUsersUsesTheCommonFolderAndItsOwnPath) {
  ASSERT_TRUE(Ovix::ForceDataFolder(Name, false));
  const std::wstring User = Ovix::UserDataPath;
  EXPECT_TRUE(Ovix::ForceDataFolder(Name, true));
  EXPECT_EQ(Ovix::CommonDataPath, CommonMaker() + L"\\" + Name + L"\\");
  EXPECT_TRUE(IsDirectory(CommonMaker() + L"\\" + Name));
  EXPECT_EQ(Ovix::UserDataPath, User);
}

}  // namespace
