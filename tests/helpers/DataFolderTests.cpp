// ForceDataFolder on the test prefix's real application-data folders.
#include "helpers/Ovix.h"
#include "tests/support/TempFolder.h"

#include "common/WinHandle.h"

#include <gtest/gtest.h>
#include <winioctl.h>

#include <cstddef>
#include <string>

namespace {

using TestSupport::IsDirectory;
using TestSupport::PathExists;

// Name is the program's folder, made beneath the maker folder.
const std::wstring Name = L"Folder test";

class ForceDataFolderTest : public testing::Test {
 protected:
  // Each test starts without the folders, so state left by an earlier run or test cannot change
  // its outcome.
  void SetUp() override {
    ASSERT_FALSE(TestSupport::RoamingAppDataPath().empty());
    Clean();
  }
  void TearDown() override { Clean(); }
  // Clean clears both global paths as well, because ForceDataFolder sets them and the tests
  // compare them.
  void Clean() {
    EXPECT_TRUE(TestSupport::ResetMakerDataFolder());
    EXPECT_TRUE(TestSupport::RemoveTree(CommonMaker()));
    Ovix::UserDataPath.clear();
    Ovix::CommonDataPath.clear();
  }
  static std::wstring UserMaker() { return TestSupport::RoamingAppDataPath() + L"\\Ovix Project"; }
  // The common maker folder lives under the all-users application data that Ovix looks up itself,
  // not under the roaming profile.
  static std::wstring CommonMaker() { return Ovix::GetSpecialFolderPath(Ovix::sfCommonAppData) + L"\\Ovix Project"; }
};

TEST_F(ForceDataFolderTest, MakesWhatIsMissingAndKeepsWhatIsThere) {
  enum TStart { stClean, stMakerOnly, stBoth };
  const struct {
    const char* Name;
    TStart Start;
  } Cases[] = {{"clean profile", stClean}, {"maker folder there", stMakerOnly}, {"both there", stBoth}};
  // UserDataPath is expected to be Program with a trailing backslash.
  const std::wstring Maker = UserMaker(), Program = Maker + L"\\" + Name;
  for (const auto& Case : Cases) {
    Clean();
    // The seeded files show that folders which already exist are kept along with what is in them.
    if (Case.Start != stClean) {
      ASSERT_TRUE(CreateDirectoryW(Maker.c_str(), nullptr)) << Case.Name;
      ASSERT_TRUE(TestSupport::WriteFileBytes(Maker + L"\\other.xml", "x")) << Case.Name;
    }
    if (Case.Start == stBoth) {
      ASSERT_TRUE(CreateDirectoryW(Program.c_str(), nullptr)) << Case.Name;
      ASSERT_TRUE(TestSupport::WriteFileBytes(Program + L"\\kept.xml", "y")) << Case.Name;
    }
    // A call for the user only must leave CommonDataPath empty.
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
    // The maker folder has to exist first, or the blocking file could not be written at the
    // program folder's path.
    if (Case.Blocker == Program) {
      ASSERT_TRUE(CreateDirectoryW(Maker.c_str(), nullptr)) << Case.Name;
    }
    ASSERT_TRUE(TestSupport::WriteFileBytes(Case.Blocker, "not a folder")) << Case.Name;
    EXPECT_FALSE(Ovix::ForceDataFolder(Name, false)) << Case.Name;
    // The blocking file must be left as a file, and no program folder may be made.
    EXPECT_TRUE(PathExists(Case.Blocker) && !IsDirectory(Case.Blocker)) << Case.Name;
    EXPECT_FALSE(IsDirectory(Program)) << Case.Name;
  }
}

// The layout of a junction's reparse data: its target as an NT path, and no name to print.
struct TMountPointData {
  DWORD Tag = IO_REPARSE_TAG_MOUNT_POINT;
  // DataLength counts the four WORD fields that follow plus Names, but not the tag and the two
  // fields of the header.
  WORD DataLength = 0;
  WORD Reserved = 0;
  WORD TargetOffset = 0, TargetLength = 0, PrintOffset = 0, PrintLength = 0;
  // Names holds the target, its null, then the empty print name. Zero initialisation already
  // supplies both terminators.
  wchar_t Names[MAX_PATH * 2] = {};
};

// A new folder at Path turned into a junction to Target; false where the system makes none.
bool MakeJunction(const std::wstring& Path, const std::wstring& Target) {
  const std::wstring NtTarget = L"\\?\?\\" + Target;  // the path in its NT form
  // The target has to fit the fixed buffer. The folder is made first because the reparse data is
  // set on an existing empty directory.
  if (NtTarget.size() >= MAX_PATH || !CreateDirectoryW(Path.c_str(), nullptr)) return false;
  TMountPointData Data;
  Data.TargetLength = static_cast<WORD>(NtTarget.size() * sizeof(wchar_t));
  Data.PrintOffset = static_cast<WORD>(Data.TargetLength + sizeof(wchar_t));
  NtTarget.copy(Data.Names, NtTarget.size());
  // For example, a 10-character NT target gives TargetLength 20, PrintOffset 22, and DataLength 8
  // + 22 + 2 = 32.
  Data.DataLength = static_cast<WORD>(4 * sizeof(WORD) + Data.PrintOffset + sizeof(wchar_t));
  // Backup semantics let a directory be opened, and the reparse-point flag opens the folder itself
  // rather than anything it points to.
  const Win::FileHandle Folder(CreateFileW(Path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  DWORD Returned = 0;
  // The size passed is the header up to TargetOffset plus DataLength.
  const bool Made = Folder && DeviceIoControl(Folder.Get(), FSCTL_SET_REPARSE_POINT, &Data,
                                              offsetof(TMountPointData, TargetOffset) + Data.DataLength, nullptr, 0,
                                              &Returned, nullptr);
  // On failure the plain folder is removed, so the case is not left with a real directory; the
  // caller then skips the case.
  if (!Made) RemoveDirectoryW(Path.c_str());
  return Made;
}

// A directory symbolic link at Path to Target; false where the system makes none (it may
// report success and make nothing).
bool MakeDirectoryLink(const std::wstring& Path, const std::wstring& Target) {
  // The result of the call is not used. Whether a link exists is judged only by the reparse-point
  // attribute read next.
  CreateSymbolicLinkW(Path.c_str(), Target.c_str(),
                      SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  const DWORD Attributes = GetFileAttributesW(Path.c_str());
  return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Links are followed: one whose target has gone is no folder, one to a folder is that folder.
TEST_F(ForceDataFolderTest, ALinkCountsByWhatItPointsTo) {
  enum TLink { lkJunction, lkDirectoryLink };
  const std::wstring Maker = UserMaker(), Program = Maker + L"\\" + Name;
  const TestSupport::TempFolder Live;
  // LiveTarget drops the last character of Live.Path(), the separator that GoneTarget's
  // concatenation relies on.
  const std::wstring LiveTarget = Live.Path().substr(0, Live.Path().size() - 1);
  // GoneTarget is never created, so a link to it points at a missing folder.
  const std::wstring GoneTarget = Live.Path() + L"gone";
  const struct {
    const char* Name;
    TLink Kind;
    bool ForMaker;  // else for the program's folder
    bool TargetExists;
  } Cases[] = {
      {"junction to a folder that has gone, for the maker folder", lkJunction, true, false},
      {"junction to a folder that has gone, for the program folder", lkJunction, false, false},
      {"directory link to a folder that has gone, for the program folder", lkDirectoryLink, false, false},
      {"junction to a folder, for the program folder", lkJunction, false, true},
  };
  // Made counts the cases in which a link could be made. The test is skipped only if none could.
  int Made = 0;
  for (const auto& Case : Cases) {
    Clean();
    if (!Case.ForMaker) {
      ASSERT_TRUE(CreateDirectoryW(Maker.c_str(), nullptr)) << Case.Name;
    }
    const std::wstring LinkPath = Case.ForMaker ? Maker : Program;
    const std::wstring Target = Case.TargetExists ? LiveTarget : GoneTarget;
    // If the system refuses the link, that case is skipped, not failed.
    if (!(Case.Kind == lkJunction ? MakeJunction(LinkPath, Target) : MakeDirectoryLink(LinkPath, Target))) continue;
    ++Made;
    // ForceDataFolder succeeds, and the program folder exists, exactly when the link's target
    // exists.
    EXPECT_EQ(Ovix::ForceDataFolder(Name, false), Case.TargetExists) << Case.Name;
    EXPECT_EQ(IsDirectory(Program), Case.TargetExists) << Case.Name;
    EXPECT_FALSE(PathExists(GoneTarget)) << Case.Name << ": nothing is made through the link";
  }
  if (Made == 0) GTEST_SKIP() << "this system makes neither junctions nor directory links";
}

// The first call, for the user only, records UserDataPath, so the all-users call can be checked
// against it.
TEST_F(ForceDataFolderTest, AllUsersUsesTheCommonFolderAndItsOwnPath) {
  ASSERT_TRUE(Ovix::ForceDataFolder(Name, false));
  const std::wstring User = Ovix::UserDataPath;
  EXPECT_TRUE(Ovix::ForceDataFolder(Name, true));
  // CommonDataPath ends with a backslash, just as UserDataPath does.
  EXPECT_EQ(Ovix::CommonDataPath, CommonMaker() + L"\\" + Name + L"\\");
  EXPECT_TRUE(IsDirectory(CommonMaker() + L"\\" + Name));
  // The all-users call must leave the user path as it was.
  EXPECT_EQ(Ovix::UserDataPath, User);
}

}  // namespace
