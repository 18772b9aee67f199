// Nothing the user saved is lost: the real program's settings file while another program holds
// it at the start or at the close, and when it is damaged or merely unusual.
#include "BarProcess.h"

#include "tests/support/FileHolding.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

std::wstring DataFolder() { return RoamingAppDataPath() + L"\\Ovix Project\\Morvane"; }
std::wstring SettingsFile() { return DataFolder() + L"\\Morvane.xml"; }

const std::string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Every option away from its default, and a section of the user's own beside them; without
// indentation, as the store rewrites a file it has read.
std::string UserFile(int Left, int Top) {
  return Declaration + "<root><Window><Left Type=\"9\">" + std::to_string(Left) + "</Left><Top Type=\"9\">" +
         std::to_string(Top) +
         "</Top></Window><Options><MouseWheel Type=\"2\">-1</MouseWheel>"
         "<HideOverFullScreen Type=\"2\">0</HideOverFullScreen></Options>"
         "<Notes><Text Type=\"10\">mine</Text></Notes></root>\n";
}

void PrepareSettings(const std::string& Bytes) {
  ResetMakerDataFolder();
  ASSERT_TRUE(CreateDirectoryW((RoamingAppDataPath() + L"\\Ovix Project").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(DataFolder().c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(SettingsFile(), Bytes));
}

std::string SettingsBytes() {
  std::string Bytes;
  EXPECT_TRUE(ReadFileBytes(SettingsFile(), Bytes)) << "no settings file";
  return Bytes;
}

std::vector<std::wstring> DataFolderEntries() {
  std::vector<std::wstring> Names;
  WIN32_FIND_DATAW Found{};
  const HANDLE Search = FindFirstFileW((DataFolder() + L"\\*").c_str(), &Found);
  if (Search == INVALID_HANDLE_VALUE) return Names;
  do {
    const std::wstring Name = Found.cFileName;
    if (Name != L"." && Name != L"..") Names.push_back(Name);
  } while (FindNextFileW(Search, &Found));
  FindClose(Search);
  return Names;
}

RECT BarRect(HWND Bar) { return ReadWindowFacts(Bar).Rect; }

class SettingsKeptTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (Holder) Holder->Terminate();
    BarTest::CloseBar(Bar);
    ResetMakerDataFolder();
  }
  void Start() {
    Bar = StartBarOnCurrentProfile();
    ASSERT_NE(Bar.Window, nullptr);
  }
  void MoveBarTo(int Left, int Top) {
    SetWindowPos(Bar.Window, nullptr, Left, Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitUntil([&] { return BarRect(Bar.Window).left == Left; }));
  }
  // Asks the bar to close and waits for its end, which a held file must not hold up for long.
  void CloseBar() {
    PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
    EXPECT_EQ(Bar.Process->WaitForExit(5000), std::optional<DWORD>(0)) << "the close was held up";
    Bar = {};
  }
  TBar Bar;
  std::optional<TestProcess> Holder;
};

TEST_F(SettingsKeptTest, AFileHeldForAMomentAtTheCloseKeepsEveryValueAndGetsTheNewPosition) {
  PrepareSettings(UserFile(300, 400));
  Start();
  MoveBarTo(500, 600);
  Holder = HoldFile(SettingsFile(), 400, hsNothing);
  ASSERT_TRUE(Holder) << "the holder did not open the file";
  CloseBar();
  EXPECT_EQ(SettingsBytes(), UserFile(500, 600));
  EXPECT_EQ(DataFolderEntries(), std::vector<std::wstring>{L"Morvane.xml"});
}

TEST_F(SettingsKeptTest, AFileHeldForLongAtTheCloseStaysAsItWasAndTheBarStillCloses) {
  PrepareSettings(UserFile(300, 400));
  Start();
  MoveBarTo(500, 600);
  Holder = HoldFile(SettingsFile(), 60000, hsNothing);
  ASSERT_TRUE(Holder) << "the holder did not open the file";
  CloseBar();
  EXPECT_TRUE(Holder->IsRunning()) << "the bar waited for the holder";
  Holder->Terminate();
  Holder.reset();
  EXPECT_EQ(SettingsBytes(), UserFile(300, 400));
  EXPECT_EQ(DataFolderEntries(), std::vector<std::wstring>{L"Morvane.xml"}) << "nothing left beside it";
}

TEST_F(SettingsKeptTest, AFileHeldForAMomentAtTheStartIsReadOnceItIsFree) {
  PrepareSettings(UserFile(300, 400));
  Holder = HoldFile(SettingsFile(), 400, hsNothing);
  ASSERT_TRUE(Holder) << "the holder did not open the file";
  Start();
  EXPECT_EQ(BarRect(Bar.Window).left, 300) << "the stored place";
  EXPECT_EQ(BarRect(Bar.Window).top, 400);
  CloseBar();
  EXPECT_EQ(SettingsBytes(), UserFile(300, 400));
}

// The bar starts where the system puts it, with the defaults, and writes nothing until the
// close, which finds the file free again and changes only the position.
TEST_F(SettingsKeptTest, AFileHeldForLongAtTheStartIsLeftAloneAndTheCloseKeepsEveryValue) {
  PrepareSettings(UserFile(300, 400));
  Holder = HoldFile(SettingsFile(), 3000, hsNothing);
  ASSERT_TRUE(Holder) << "the holder did not open the file";
  Start();
  EXPECT_EQ(CountVisibleWindows(Bar.Process->Id()), 1) << "no error box";
  EXPECT_EQ(Holder->WaitForExit(), std::optional<DWORD>(0));
  Holder.reset();
  EXPECT_EQ(SettingsBytes(), UserFile(300, 400)) << "nothing was written at the start";
  MoveBarTo(500, 600);
  CloseBar();
  EXPECT_EQ(SettingsBytes(), UserFile(500, 600));
  EXPECT_EQ(DataFolderEntries(), std::vector<std::wstring>{L"Morvane.xml"});
}

// Only a damaged file gives way, and its bytes are kept beside the new one.
TEST_F(SettingsKeptTest, ADamagedFileIsReplacedAtTheCloseAndKeptAsABackup) {
  const struct {
    const char* Name;
    std::string Bytes;
  } Cases[] = {
      {"truncated", UserFile(300, 400).substr(0, 120)},
      {"a document type", Declaration + "<!DOCTYPE root [<!ENTITY a \"x\">]>" + UserFile(300, 400).substr(39)},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    PrepareSettings(Case.Bytes);
    Start();
    MoveBarTo(500, 600);
    CloseBar();
    EXPECT_EQ(SettingsBytes(),
              Declaration +
                  "<root>\n\t<Window>\n\t\t<Left Type=\"9\">500</Left>\n\t\t<Top Type=\"9\">600</Top>\n"
                  "\t</Window>\n</root>\n");
    std::string Backup;
    ASSERT_TRUE(ReadFileBytes(SettingsFile() + L".bak", Backup));
    EXPECT_EQ(Backup, Case.Bytes);
  }
}

// Character references may carry any number of leading zeros.
TEST_F(SettingsKeptTest, AWellFormedFileWithLongCharacterReferencesIsReadAndKept) {
  std::string File = UserFile(300, 400);
  File.replace(File.find(">300<"), 5, ">&#x00000000000033;&#000000000000048;0<");
  PrepareSettings(File);
  Start();
  EXPECT_EQ(BarRect(Bar.Window).left, 300);
  MoveBarTo(500, 600);
  CloseBar();
  EXPECT_EQ(SettingsBytes(), UserFile(500, 600));
  EXPECT_EQ(DataFolderEntries(), std::vector<std::wstring>{L"Morvane.xml"});
}

}  // namespace
