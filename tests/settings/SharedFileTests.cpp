// Loading and saving while another program holds the file, on a full disk, and over a link that leads
// nowhere: the old file stays whole and no temporary file is left.
#include "common/WinHandle.h"
#include "settings/SettingsFile.h"
#include "settings/XMLIniFiles.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/FileHolding.h"
#include "tests/support/UnixShell.h"

#include <optional>

namespace {

using TSharedFileTest = TSettingsFileTest;

// The two files differ only in A: 1 before and 2 after, which is what WriteInteger(L"A", 2)
// followed by a save produces.
const std::string OldFile = Declaration + "<root><A Type=\"9\">1</A></root>\n";
const std::string NewFile = Declaration + "<root><A Type=\"9\">2</A></root>\n";

// A small file system mounted for one test, so that writes run out of room.
class TSmallDisk {
 public:
  // The class makes the folder first, then mounts a 64k tmpfs on it through the Unix shell. When
  // the path has no Unix form or the mount command exits non-zero, Mounted() stays false. The test
  // then skips, and the destructor leaves the folder alone.
  explicit TSmallDisk(const std::wstring& Path) : FPath(Path) {
    CreateDirectoryW(Path.c_str(), nullptr);
    const auto Unix = TestSupport::UnixPath(Path);
    if (!Unix) return;
    FUnixPath = TestSupport::ShellQuoted(*Unix);
    FMounted = TestSupport::RunUnixShell("mount -t tmpfs -o size=64k tmpfs " + FUnixPath) == 0ul;
  }
  TSmallDisk(const TSmallDisk&) = delete;
  TSmallDisk& operator=(const TSmallDisk&) = delete;
  // It unmounts only what this object mounted.
  ~TSmallDisk() {
    if (FMounted) TestSupport::RunUnixShell("umount " + FUnixPath);
  }
  bool Mounted() const noexcept { return FMounted; }

 private:
  std::wstring FPath;
  std::string FUnixPath;
  bool FMounted = false;
};

// A short hold must be waited out. The save then succeeds without throwing, writes the new bytes,
// leaves no temporary file and lets the holder end normally.
TEST_F(TSharedFileTest, AFileHeldForAMomentIsReplacedOnceItIsFree) {
  PutFileBytes(OldFile);
  TXMLIniFile Ini(FileName);
  Ini.WriteInteger(L"A", 2);
  auto Holder = TestSupport::HoldFile(FileName, 400);
  ASSERT_TRUE(Holder) << "the holder did not open the file";
  EXPECT_NO_THROW(Ini.UpdateFile());
  EXPECT_EQ(FileBytes(), NewFile);
  EXPECT_EQ(FolderEntries(), std::vector<std::wstring>{L"Settings.xml"});
  EXPECT_EQ(Holder->WaitForExit(), 0ul);
}

// A long hold makes the save give up while the holder still runs. The old file stays whole and the
// document stays modified, so a later save, once the holder is gone, writes the new value.
TEST_F(TSharedFileTest, AFileHeldForLongRaisesWhileHeldAndStaysWhole) {
  PutFileBytes(OldFile);
  TXMLIniFile Ini(FileName);
  Ini.WriteInteger(L"A", 2);
  auto Holder = TestSupport::HoldFile(FileName, 60000);
  ASSERT_TRUE(Holder) << "the holder did not open the file";
  EXPECT_THROW(Ini.UpdateFile(), TDocumentError);
  EXPECT_TRUE(Holder->IsRunning()) << "the save waited until the holder let go";
  EXPECT_EQ(FileBytes(), OldFile);
  EXPECT_EQ(FolderEntries(), std::vector<std::wstring>{L"Settings.xml"});
  EXPECT_TRUE(Ini.XMLDocument()->Modified()) << "the changes are kept";
  Holder->Terminate();
  Ini.UpdateFile();
  EXPECT_EQ(FileBytes(), NewFile);
}

// A holder that shares nothing makes even reading fail, as a sharing violation.
TEST_F(TSharedFileTest, AFileHeldWithNothingSharedIsReadAndReplacedOnceItIsFree) {
  // Even the read is blocked while nothing is shared. The load waits until the short hold ends and
  // then reads 1.
  PutFileBytes(OldFile);
  auto Holder = TestSupport::HoldFile(FileName, 400, TestSupport::hsNothing);
  ASSERT_TRUE(Holder) << "the holder did not open the file";
  std::optional<TXMLIniFile> Ini;
  ASSERT_NO_THROW(Ini.emplace(FileName));
  EXPECT_EQ(Ini->ReadInteger(L"A", 0), 1);
  EXPECT_EQ(Holder->WaitForExit(), 0ul);

  Ini->WriteInteger(L"A", 2);
  // A second hold, this time against the save, which must also wait it out and replace the file.
  Holder = TestSupport::HoldFile(FileName, 400, TestSupport::hsNothing);
  ASSERT_TRUE(Holder) << "the holder did not open the file";
  EXPECT_NO_THROW(Ini->UpdateFile());
  EXPECT_EQ(FileBytes(), NewFile);
  EXPECT_EQ(FolderEntries(), std::vector<std::wstring>{L"Settings.xml"});
}

// Under a long hold with nothing shared, the load must fail as a TDocumentError whose message says
// "Cannot open", not as a damaged file. The holder is still running afterwards, which shows that
// the load gave up instead of outlasting it.
TEST_F(TSharedFileTest, AFileHeldWithNothingSharedForLongIsAnErrorOfReadingNotADamagedFile) {
  PutFileBytes(OldFile);
  auto Holder = TestSupport::HoldFile(FileName, 60000, TestSupport::hsNothing);
  ASSERT_TRUE(Holder) << "the holder did not open the file";
  try {
    TXMLIniFile Ini(FileName);
    ADD_FAILURE() << "a file nobody may read was loaded";
  } catch (const TMalformedDocumentError& Error) {
    ADD_FAILURE() << "a held file taken for a damaged one: " << Error.what();
  } catch (const TDocumentError& Error) {
    EXPECT_NE(std::string(Error.what()).find("Cannot open"), std::string::npos) << Error.what();
  }
  EXPECT_TRUE(Holder->IsRunning()) << "the load waited until the holder let go";
  Holder->Terminate();
  EXPECT_EQ(FileBytes(), OldFile);
  EXPECT_EQ(FolderEntries(), std::vector<std::wstring>{L"Settings.xml"});
}

// What the system answers while a file is held, and while it is not.
TEST(HeldFileCodesTest, OnlyAHolderIsWaitedOut) {
  // A sharing violation blocks both replacing and reading, access denied blocks only replacing,
  // and a lock violation blocks only reading. The other four codes block neither.
  const struct {
    DWORD Code;
    bool BlocksReplacing;
    bool BlocksReading;
  } Cases[] = {
      {ERROR_SHARING_VIOLATION, true, true}, {ERROR_ACCESS_DENIED, true, false},   {ERROR_LOCK_VIOLATION, false, true},
      {ERROR_FILE_NOT_FOUND, false, false},  {ERROR_PATH_NOT_FOUND, false, false}, {ERROR_DISK_FULL, false, false},
      {ERROR_INVALID_NAME, false, false},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(XMLIniFiles::IsReplacementBlocked(Case.Code), Case.BlocksReplacing) << Case.Code;
    EXPECT_EQ(XMLIniFiles::IsReadingBlocked(Case.Code), Case.BlocksReading) << Case.Code;
  }
}

// A 200000-character value cannot fit in 64k, so the save throws. The old bytes remain, and the
// small folder holds only the settings file.
TEST_F(TSharedFileTest, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
  const std::wstring Small = Folder.File(L"small");
  const TSmallDisk Disk(Small);
  if (!Disk.Mounted()) GTEST_SKIP() << "a small tmpfs cannot be mounted here (it needs Wine and root)";
  const std::wstring File = Small + L"\\Settings.xml";
  ASSERT_TRUE(TestSupport::WriteFileBytes(File, OldFile));
  TXMLIniFile Ini(File);
  Ini.WriteString(L"Big", std::wstring(200000, L'x'));
  EXPECT_THROW(Ini.UpdateFile(), TDocumentError);
  std::string Bytes;
  EXPECT_TRUE(TestSupport::ReadFileBytes(File, Bytes));
  EXPECT_EQ(Bytes, OldFile);
  EXPECT_EQ(FolderEntries(Small), std::vector<std::wstring>{L"Settings.xml"});
}

// A link that loops cannot be looked up, which is not the same as missing: writing a fresh
// file would replace the link.
TEST_F(TSharedFileTest, ALinkThatLeadsNowhereIsNotTakenForAMissingFile) {
  // The link named Settings.xml points at Settings.xml in its own folder, so following it loops.
  // Loading must throw instead of creating a fresh file.
  const auto Unix = TestSupport::UnixPath(FileName);
  if (!Unix) GTEST_SKIP() << "needs Wine, to make a Linux link";
  const std::string Link = TestSupport::ShellQuoted(*Unix);
  ASSERT_EQ(TestSupport::RunUnixShell("ln -s Settings.xml " + Link), 0ul);
  EXPECT_THROW(TXMLIniFile Ini(FileName), TDocumentError);
  // This succeeds only if the path is still a link, and it removes the link afterwards.
  EXPECT_EQ(TestSupport::RunUnixShell("test -L " + Link + " && rm " + Link), 0ul) << "the link was replaced";
}

}  // namespace
