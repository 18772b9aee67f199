// The portable zip, unpacked into a folder of its own before the tests run.
#include "tests/support/TempFolder.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace TestSupport;

namespace {

// The trailing backslash lets file names be appended directly.
const std::wstring Unpacked = ToWindowsPath(MORVANE_ZIP_UNPACKED) + L"\\";
const std::wstring PackagedExe = ToWindowsPath(MORVANE_PACKAGED_EXE);
const std::wstring SourceLicence = ToWindowsPath(MORVANE_SOURCE_LICENSE);

// A read failure is recorded without stopping the test and yields empty bytes, so the caller's
// comparison fails too.
std::string FileBytes(const std::wstring& Path) {
  std::string Bytes;
  EXPECT_TRUE(ReadFileBytes(Path, Bytes)) << "cannot read " << Path;
  return Bytes;
}

// Every file and folder below Folder, as relative paths; folders end in a backslash.
void ListTree(const std::wstring& Folder, const std::wstring& Prefix, std::vector<std::wstring>& Names) {
  WIN32_FIND_DATAW Found;
  // Lists one folder level; subfolders are reached by recursing with a longer Prefix, while Folder
  // stays the same.
  Win::FindHandle Find(FindFirstFileW((Folder + Prefix + L"*").c_str(), &Found));
  // A missing or unreadable folder leaves Names untouched.
  if (!Find) return;
  do {
    const std::wstring Name = Found.cFileName;
    // A continue in a do-while still runs the FindNextFileW condition, so skipping "." and ".."
    // does not stall the loop.
    if (Name == L"." || Name == L"..") continue;
    if (Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      Names.push_back(Prefix + Name + L"\\");
      ListTree(Folder, Prefix + Name + L"\\", Names);
    } else {
      Names.push_back(Prefix + Name);
    }
  } while (FindNextFileW(Find.Get(), &Found));
}

// Inserts a CR before each LF that has none, so "a\nb\r\n" becomes "a\r\nb\r\n"; existing pairs
// are kept as they are.
std::string WithWindowsLineEnds(const std::string& Text) {
  std::string Result;
  for (char C : Text) {
    if (C == '\n' && (Result.empty() || Result.back() != '\r')) Result += '\r';
    Result += C;
  }
  return Result;
}

// An LF at position 0 counts as bare.
bool HasBareLineFeed(const std::string& Text) {
  for (size_t I = 0; I < Text.size(); ++I)
    if (Text[I] == '\n' && (I == 0 || Text[I - 1] != '\r')) return true;
  return false;
}

TEST(ZipTest, HoldsExactlyTheProgramTheReadMeAndTheLicence) {
  std::vector<std::wstring> Names;
  ListTree(Unpacked, L"", Names);
  // The enumeration order is not fixed, so the list is sorted before it is compared with the
  // sorted expected names.
  std::sort(Names.begin(), Names.end());
  EXPECT_EQ(Names, (std::vector<std::wstring>{L"LICENSE.txt", L"Morvane.exe", L"ReadMe.txt"}));
  // EXPECT_TRUE reports only the message on a mismatch, not both programs' bytes.
  EXPECT_TRUE(FileBytes(Unpacked + L"Morvane.exe") == FileBytes(PackagedExe)) << "not the packaged program";
}

TEST(ZipTest, TheTextsAreTheLicenceAndAReadMeOfThisVersionWithWindowsLineEnds) {
  EXPECT_EQ(FileBytes(Unpacked + L"LICENSE.txt"), WithWindowsLineEnds(FileBytes(SourceLicence)));
  const std::string ReadMe = FileBytes(Unpacked + L"ReadMe.txt");
  // rfind with position 0 can only match at the start, so this checks the first line exactly.
  EXPECT_EQ(ReadMe.rfind("Morvane " MORVANE_VERSION "\r\n", 0), 0u) << "the read-me names its version first";
  EXPECT_FALSE(HasBareLineFeed(ReadMe));
}

// Starts the program found in Folder and closes it again, on a profile without settings.
void ExpectTheBarRunsFrom(const std::wstring& Folder) {
  // Called before and after the run, so the next test also starts from the same state.
  ASSERT_TRUE(ResetMakerDataFolder());
  auto Bar = TestProcess::Start(Folder + L"Morvane.exe");
  ASSERT_TRUE(Bar) << "cannot start Morvane.exe in " << Folder;
  HWND Wnd = Bar->WaitForWindow(L"Morvane");
  ASSERT_NE(Wnd, nullptr) << "no bar from " << Folder;
  // Closing by message and expecting exit code 0 checks that the bar shuts down normally on
  // request.
  PostMessageW(Wnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(Bar->WaitForExit(), std::optional<DWORD>(0));
  ResetMakerDataFolder();
}

TEST(ZipTest, TheProgramRunsWhereItWasUnpacked) { ExpectTheBarRunsFrom(Unpacked); }

TEST(ZipTest, TheProgramRunsAloneFromAnyFolder) {
  TempFolder Temp;
  // Spaces and non-ASCII letters in the path check that the program copes with such folders.
  const std::wstring Folder = Temp.File(L"Ein Ordner \u00e4\u00f6\u00fc mit Leerzeichen\\");
  ASSERT_TRUE(CreateDirectoryW(Folder.c_str(), nullptr));
  // TRUE makes the copy fail if the target already exists.
  ASSERT_TRUE(CopyFileW((Unpacked + L"Morvane.exe").c_str(), (Folder + L"Morvane.exe").c_str(), TRUE));
  ExpectTheBarRunsFrom(Folder);
}

}  // namespace
