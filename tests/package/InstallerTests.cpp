// The installer and the uninstaller, run silently as a user would, on the build's Wine prefix.
#include "tests/package/InstallLayout.h"
#include "tests/package/LocaleRun.h"
#include "tests/package/RunningBar.h"
#include "tests/package/UninstallEntry.h"
#include "tests/support/ShortcutTarget.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestProcess.h"
#include "tests/support/UnixShell.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>
#include <sstream>
#include <utility>
#include <vector>

using namespace PackageTests;
using namespace TestSupport;

namespace {

// The build gives these as Linux paths, so they are turned into Windows paths for CreateProcessW
// and for file reads.
const std::wstring SetupExe = ToWindowsPath(MORVANE_SETUP_EXE);
const std::wstring PackagedExe = ToWindowsPath(MORVANE_PACKAGED_EXE);
// The upper bound for one silent install or uninstall run.
const DWORD SetupTimeoutMs = 60000;
// A copy that will not close holds the installer for ten seconds before it gives up.
const DWORD StuckSetupTimeoutMs = 90000;

std::optional<std::string> FileBytes(const std::wstring& Path) {
  std::string Bytes;
  if (!ReadFileBytes(Path, Bytes)) return std::nullopt;
  return Bytes;
}

// Compares contents without printing them: these are programs.
bool SameBytes(const std::wstring& A, const std::wstring& B) {
  // Both files must be readable and equal; two files that cannot be read do not count as the same.
  const auto BytesOfA = FileBytes(A);
  return BytesOfA && BytesOfA == FileBytes(B);
}

bool SamePath(const std::wstring& A, const std::wstring& B) {
  // Case-insensitive ordinal comparison, the way Windows paths compare, with no locale rules.
  return CompareStringOrdinal(A.c_str(), -1, B.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Checks the condition before each deadline test, so a condition that is already true succeeds at
// once. Between tries it pumps messages for 50 ms so this thread's windows keep responding.
bool WaitUntil(const std::function<bool()>& Condition, DWORD TimeoutMs) {
  const ULONGLONG Deadline = GetTickCount64() + TimeoutMs;
  while (!Condition()) {
    if (GetTickCount64() >= Deadline) return false;
    PumpMessages(50);
  }
  return true;
}

// Runs a command line as the list of installed programs would; its exit code, or nothing.
std::optional<DWORD> RunCommandLine(const std::wstring& CommandLine, DWORD TimeoutMs) {
  // CreateProcessW may write into its command-line buffer, so it gets a private copy with a
  // terminating null.
  std::vector<wchar_t> Buffer(CommandLine.begin(), CommandLine.end());
  Buffer.push_back(L'\0');
  STARTUPINFOW Startup{};
  Startup.cb = sizeof(Startup);
  PROCESS_INFORMATION Info{};
  // The application name is null, so the program is the first token of the line; this is why
  // callers put quotes around paths.
  if (!CreateProcessW(nullptr, Buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Info))
    return std::nullopt;
  Win::KernelHandle Process(Info.hProcess);
  Win::KernelHandle Thread(Info.hThread);
  // A run past the time-out is killed and gives no result, so a hung installer fails the test
  // instead of stalling it.
  if (WaitForSingleObject(Process.Get(), TimeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(Process.Get(), 1);
    return std::nullopt;
  }
  DWORD Code = 0;
  GetExitCodeProcess(Process.Get(), &Code);
  return Code;
}

std::optional<DWORD> RunSetup(DWORD TimeoutMs = SetupTimeoutMs) {
  // /S asks the installer for a silent run.
  return RunCommandLine(L"\"" + SetupExe + L"\" /S", TimeoutMs);
}

// The uninstaller hands its work to a copy of itself and returns at once: the entry goes last.
bool RunUninstall(const std::wstring& CommandLine) {
  // An exit code of 0 is not enough; the call also waits for the uninstall key to disappear.
  return RunCommandLine(CommandLine, SetupTimeoutMs) == std::optional<DWORD>(0) &&
         WaitUntil([] { return !UninstallKeyExists(); }, SetupTimeoutMs);
}

// The same program with bytes after its image still runs: a stand-in for an older build.
bool MarkAsOlderBuild(const std::wstring& Exe) {
  auto Bytes = FileBytes(Exe);
  return Bytes && WriteFileBytes(Exe, *Bytes + "older build");
}

bool WriteSettingsFile(const InstallLayout& Layout, const std::string& Bytes) {
  // The folder part of the settings path: everything before the last backslash.
  const std::wstring Folder = Layout.SettingsFile.substr(0, Layout.SettingsFile.rfind(L'\\'));
  // SHCreateDirectoryExW creates any missing parent folders; an existing folder also counts as
  // success here.
  const int Made = SHCreateDirectoryExW(nullptr, Folder.c_str(), nullptr);
  return (Made == ERROR_SUCCESS || Made == ERROR_ALREADY_EXISTS) && WriteFileBytes(Layout.SettingsFile, Bytes);
}

// The bar's file after a close at (300, 200).
const std::string UserSettings =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n\t<Window>\n"
    "\t\t<Left Type=\"9\">300</Left>\n\t\t<Top Type=\"9\">200</Top>\n\t</Window>\n</root>\n";

std::wstring FromUtf8(const std::string& Text) {
  // The first call measures the wide length and the second fills the string; because the input
  // size is given explicitly, no terminator is counted.
  const int Length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
  std::wstring Wide(static_cast<size_t>(Length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Wide.data(), Length);
  return Wide;
}

struct TEntryValue {
  std::wstring Name;
  std::wstring Value;
};

// The uninstall entry the winget manifest of this build names: ProductCode (the entry's key)
// and the values that identify an installed copy, one "Name=Value" line each (ManifestFixture.py).
std::vector<TEntryValue> ReadManifestEntry() {
  std::vector<TEntryValue> Entry;
  // A missing file reads as empty, which gives no entries, and the test asserts against that.
  std::istringstream Lines(FileBytes(ToWindowsPath(MORVANE_MANIFEST_ENTRY)).value_or(""));
  for (std::string Line; std::getline(Lines, Line);) {
    // Only the first '=' splits the line, so "A=b=c" gives the name A and the value b=c; a line
    // without '=' is skipped.
    const auto Equals = Line.find('=');
    if (Equals != std::string::npos)
      Entry.push_back({FromUtf8(Line.substr(0, Equals)), FromUtf8(Line.substr(Equals + 1))});
  }
  return Entry;
}

std::wstring UninstallKeyName() {
  const std::wstring Key = UninstallKey;
  // The last component of the key path, which is the key's own name.
  return Key.substr(Key.rfind(L'\\') + 1);
}

POINT ClientOrigin(HWND Wnd) {
  POINT Origin{0, 0};
  // The screen position of the top-left corner of the client area.
  ClientToScreen(Wnd, &Origin);
  return Origin;
}

// The program, the uninstaller, both shortcuts to the program and the uninstall entry.
void ExpectInstalled(const InstallLayout& Layout) {
  EXPECT_TRUE(SameBytes(Layout.Exe, PackagedExe)) << "the installed program is not the packaged one";
  EXPECT_TRUE(PathExists(Layout.Uninstaller));
  // Each shortcut must exist and start the installed program, with paths compared
  // case-insensitively.
  for (const auto& Shortcut : {Layout.StartMenuShortcut, Layout.StartupShortcut}) {
    const auto Target = ReadShortcutTarget(Shortcut);
    ASSERT_TRUE(Target) << "no shortcut at " << Shortcut;
    EXPECT_TRUE(SamePath(*Target, Layout.Exe)) << Shortcut << " starts " << *Target;
  }

  // Each value the uninstall entry must hold, compared exactly; the paths come from this user's
  // layout.
  const struct {
    const wchar_t* Name;
    std::wstring Value;
  } Entry[] = {
      {L"DisplayName", L"Morvane"},
      {L"DisplayVersion", L"" MORVANE_VERSION},
      {L"Publisher", L"Ovix Project"},
      {L"InstallLocation", Layout.Folder},
      {L"UninstallString", L"\"" + Layout.Uninstaller + L"\""},
      {L"QuietUninstallString", L"\"" + Layout.Uninstaller + L"\" /S"},
      {L"NoModify", L"1"},
      {L"NoRepair", L"1"},
  };
  for (const auto& Value : Entry)
    EXPECT_EQ(ReadUninstallValue(Value.Name), std::optional<std::wstring>(Value.Value)) << Value.Name;
}

class InstallerTest : public ::testing::Test {
 protected:
  // Each test starts from a profile with no running bar, no install and a reset maker data folder.
  // Running copies are ended first, because Windows does not let a running program's file be
  // deleted.
  void SetUp() override {
    ASSERT_TRUE(EndEveryRunningBar());
    ASSERT_TRUE(RemoveInstallation(Layout));
    ASSERT_TRUE(ResetMakerDataFolder());
  }
  // Cleanup ignores failures, so it goes as far as it can even after a failed test.
  void TearDown() override {
    EndEveryRunningBar();
    RemoveInstallation(Layout);
    ResetMakerDataFolder();
  }

  // Read from the current user's folders once for each test.
  const InstallLayout Layout = ReadInstallLayout();
};

TEST_F(InstallerTest, SilentInstallPutsFilesShortcutsAndEntryInPlaceAndTheBarStarts) {
  ASSERT_EQ(RunSetup(), std::optional<DWORD>(0));
  ExpectInstalled(Layout);

  // Starts the installed copy and closes it through its window; a clean close must give exit code
  // 0.
  auto Bar = TestProcess::Start(Layout.Exe);
  ASSERT_TRUE(Bar);
  HWND Wnd = Bar->WaitForWindow(L"Morvane");
  ASSERT_NE(Wnd, nullptr);
  PostMessageW(Wnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(Bar->WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(InstallerTest, TheEntryIsTheOneTheWingetManifestNamesSoWingetKnowsAnInstalledCopy) {
  const auto Entry = ReadManifestEntry();
  ASSERT_FALSE(Entry.empty()) << "no entry read from " << MORVANE_MANIFEST_ENTRY;
  ASSERT_EQ(RunSetup(), std::optional<DWORD>(0));

  for (const auto& Value : Entry) {
    // ProductCode is not a value inside the key, so it is compared with the key's own name.
    const auto Installed =
        Value.Name == L"ProductCode" ? std::optional<std::wstring>(UninstallKeyName()) : ReadUninstallValue(Value.Name);
    EXPECT_EQ(Installed, std::optional<std::wstring>(Value.Value)) << Value.Name;
  }
}

TEST_F(InstallerTest, InstallOverARunningCopyAsksItToCloseReplacesItAndStartsTheNewOne) {
  ASSERT_EQ(RunSetup(), std::optional<DWORD>(0));
  // After this the installed program's bytes differ from the packaged ones, so a replacement shows
  // up as a change in bytes.
  ASSERT_TRUE(MarkAsOlderBuild(Layout.Exe));
  ASSERT_TRUE(WriteSettingsFile(Layout, UserSettings));
  auto Old = TestProcess::Start(Layout.Exe);
  ASSERT_TRUE(Old);
  HWND OldBar = Old->WaitForWindow(L"Morvane");
  ASSERT_NE(OldBar, nullptr);
  // Where neither the system nor the file would put it, away from the screen's edges.
  ASSERT_TRUE(SetWindowPos(OldBar, nullptr, 417, 333, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  // Gives the bar time to handle the move before its position is read.
  PumpMessages(200);
  const POINT OldOrigin = ClientOrigin(OldBar);

  ASSERT_EQ(RunSetup(), std::optional<DWORD>(0));

  // A time-out of 0 means the old copy must already have ended by the time setup returns.
  EXPECT_EQ(Old->WaitForExit(0), std::optional<DWORD>(0)) << "the running copy must end on a close request";
  EXPECT_TRUE(SameBytes(Layout.Exe, PackagedExe)) << "the installed program is not the packaged one";
  EXPECT_TRUE(PathExists(Layout.SettingsFile));
  HWND New = WaitForBarWindow();
  ASSERT_NE(New, nullptr) << "a silent update puts back the copy it closed";
  DWORD NewId = 0;
  GetWindowThreadProcessId(New, &NewId);
  // A different process id shows that the window belongs to a new copy and not to the old one.
  EXPECT_NE(NewId, Old->Id());
  // Lets the new copy settle at its saved position before that position is read.
  PumpMessages(300);
  const POINT NewOrigin = ClientOrigin(New);
  EXPECT_EQ(std::make_pair(NewOrigin.x, NewOrigin.y), std::make_pair(OldOrigin.x, OldOrigin.y))
      << "the new copy must open where the closed one saved its place";
}

TEST_F(InstallerTest, AnInstallThatCannotCloseTheRunningCopyFailsAndKeepsTheOldOne) {
  ASSERT_EQ(RunSetup(), std::optional<DWORD>(0));
  ASSERT_TRUE(MarkAsOlderBuild(Layout.Exe));
  const auto Older = FileBytes(Layout.Exe);
  ASSERT_TRUE(Older);
  // A copy that holds the guard but never answers a close request.
  Win::KernelHandle Guard(CreateMutexW(nullptr, FALSE, L"Morvane/Ovix Project"));
  ASSERT_TRUE(Guard);

  // The test expects exit code 2, within the longer time-out that covers setup's wait on the held
  // copy.
  EXPECT_EQ(RunSetup(StuckSetupTimeoutMs), std::optional<DWORD>(2));

  // The older bytes, not the packaged ones, must still be in place, and the uninstall entry must
  // remain.
  EXPECT_TRUE(FileBytes(Layout.Exe) == Older) << "the older program was touched";
  EXPECT_TRUE(UninstallKeyExists());
}

TEST_F(InstallerTest, SilentUninstallRemovesFilesShortcutsAndEntryButLeavesTheSettings) {
  ASSERT_EQ(RunSetup(), std::optional<DWORD>(0));
  ASSERT_TRUE(WriteSettingsFile(Layout, UserSettings));
  // Uses the entry's own quiet command, as the list of installed programs would.
  const auto Quiet = ReadUninstallValue(L"QuietUninstallString");
  ASSERT_TRUE(Quiet);

  ASSERT_TRUE(RunUninstall(*Quiet));

  for (const auto& Path : {Layout.Folder, Layout.StartMenuShortcut, Layout.StartupShortcut})
    EXPECT_FALSE(PathExists(Path)) << Path;
  // The settings file must survive byte for byte.
  EXPECT_EQ(FileBytes(Layout.SettingsFile), std::optional<std::string>(UserSettings));
}

TEST_F(InstallerTest, UninstallAsksARunningCopyToCloseFirst) {
  ASSERT_EQ(RunSetup(), std::optional<DWORD>(0));
  auto Bar = TestProcess::Start(Layout.Exe);
  ASSERT_TRUE(Bar);
  ASSERT_NE(Bar->WaitForWindow(L"Morvane"), nullptr);

  // The bar is still up, so the uninstaller has to close it before it can remove the folder.
  ASSERT_TRUE(RunUninstall(L"\"" + Layout.Uninstaller + L"\" /S"));

  EXPECT_EQ(Bar->WaitForExit(), std::optional<DWORD>(0)) << "the running copy must end on a close request";
  EXPECT_FALSE(PathExists(Layout.Folder));
  // No copy holds the mutex afterwards, so the bar was not started again.
  EXPECT_FALSE(IsBarRunning());
}

struct TLanguageRun {
  const char* Name;
  const char* Locale;
  // What the installer writes as the shortcuts' comment in the language it chose.
  const wchar_t* ShortcutComment;
};

// The Austrian locale expects the same comment as the German one, so a regional variant must pick
// its language.
const TLanguageRun LanguageRuns[] = {
    {"German", "de_DE.UTF-8", L"Mit der Maus zwischen virtuellen Desktops wechseln"},
    {"AustrianGerman", "de_AT.UTF-8", L"Mit der Maus zwischen virtuellen Desktops wechseln"},
    {"Japanese", "ja_JP.UTF-8", L"マウスで仮想デスクトップを切り替えます"},
    // No Finnish among the installer's languages, Brazil's Portuguese only for Brazil and
    // Simplified Chinese only for China: English.
    {"Finnish", "fi_FI.UTF-8", L"Move between virtual desktops with the mouse"},
    {"PortugalsPortuguese", "pt_PT.UTF-8", L"Move between virtual desktops with the mouse"},
    {"TaiwansChinese", "zh_TW.UTF-8", L"Move between virtual desktops with the mouse"},
};

// Names the run in the test's name and in its failures.
void PrintTo(const TLanguageRun& Run, std::ostream* Out) { *Out << Run.Name; }

// Inherits the clean-profile SetUp and TearDown of InstallerTest.
class InstallerLanguageTest : public InstallerTest, public ::testing::WithParamInterface<TLanguageRun> {};

TEST_P(InstallerLanguageTest, InstallsAndUninstallsInTheUsersLanguageAsInEnglish) {
  const std::string Locale = GetParam().Locale;
  // Starts the installer from the Linux side under the case's LANG, so it takes the installer's
  // Linux path.
  ASSERT_EQ(RunInLocale(Locale, MORVANE_SETUP_EXE, "/S"), std::optional<unsigned long>(0));

  ExpectInstalled(Layout);
  for (const auto& Shortcut : {Layout.StartMenuShortcut, Layout.StartupShortcut}) {
    const auto Facts = ReadShortcut(Shortcut);
    ASSERT_TRUE(Facts) << Shortcut;
    EXPECT_EQ(Facts->Description, GetParam().ShortcutComment)
        << Shortcut << " (without the locale generated every program runs in English: scripts/install-deps.sh)";
  }

  // The uninstaller is started the same way, so its Windows path is first turned into a Linux one.
  const auto Uninstaller = UnixPath(Layout.Uninstaller);
  ASSERT_TRUE(Uninstaller);
  ASSERT_EQ(RunInLocale(Locale, *Uninstaller, "/S"), std::optional<unsigned long>(0));
  ASSERT_TRUE(WaitUntil([] { return !UninstallKeyExists(); }, SetupTimeoutMs));
  for (const auto& Path : {Layout.Folder, Layout.StartMenuShortcut, Layout.StartupShortcut})
    EXPECT_FALSE(PathExists(Path)) << Path;
}

// The case's Name becomes the test's suffix, e.g.
// Languages/InstallerLanguageTest.InstallsAndUninstallsInTheUsersLanguageAsInEnglish/German.
INSTANTIATE_TEST_SUITE_P(Languages, InstallerLanguageTest, ::testing::ValuesIn(LanguageRuns),
                         [](const auto& Run) { return std::string(Run.param.Name); });

}  // namespace
