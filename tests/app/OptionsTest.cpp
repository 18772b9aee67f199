// The options chosen in the real program's menu: in the settings file at once, in force after a
// restart, their defaults when the file is damaged, and the sign-in shortcut.
#include "BarMenuDriver.h"

#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/ShortcutTarget.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace BarTest;
using namespace TestSupport;

namespace {

// Compares with CompareStringOrdinal over null-terminated strings and TRUE to ignore case, so two
// spellings of one path that differ only in letter case count as the same. An error result also
// counts as different.
bool SamePath(const std::wstring& A, const std::wstring& B) {
  return CompareStringOrdinal(A.c_str(), -1, B.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Builds the text handed to StartCoverWindow from the primary screen's pixel size. On a 1920 by
// 1080 screen it is "popup 0 0 1920 1080".
std::wstring PrimaryCover() {
  return L"popup 0 0 " + std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L" " +
         std::to_wstring(GetSystemMetrics(SM_CYSCREEN));
}

// Each test starts the bar itself. TearDown ends whatever a failed test left running and restores
// the profile and the Startup folder, so no test sees another's options or shortcut.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MovePointerTo({1000, 900});
    // The ASSERT ends the test here when the key hook is missing, since WheelSwitches counts the
    // keys the recorder sees.
    ASSERT_TRUE(Recorder.Hooked());
  }
  void TearDown() override {
    // The cover is ended first, in case FullScreenHides stopped part-way with it still open. Then
    // the bar is closed before its data folder is reset.
    if (Cover) Cover->Terminate();
    Close();
    ResetMakerDataFolder();
    RemoveStartupShortcut();
  }
  void Close() {
    // WM_CLOSE lets the bar take its own close path. Resetting Bar afterwards makes a second
    // Close, or TearDown after Restart, do nothing.
    if (Bar.Window) PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
    if (Bar.Process) {
      EXPECT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0));
    }
    Bar = {};
  }
  void Restart() {
    Close();
    // The current profile is kept, so the new run reads the file the closed one wrote.
    Bar = StartBarOnCurrentProfile();
    ASSERT_NE(Bar.Window, nullptr);
  }
  // Whether a notch of the wheel over the bar switches to the next desktop.
  bool WheelSwitches() {
    EXPECT_TRUE(HoverUntilInFront(Bar.Window, 120, 20));
    // The recorder is cleared after the hover, so only keys caused by the wheel count. The result
    // is false when the full NextDesktop sequence does not arrive within 1500 ms.
    Recorder.Clear();
    TurnWheel(-WHEEL_DELTA);
    const bool Switched = Recorder.WaitForEvents(NextDesktop.size(), 1500);
    // Lets trailing events settle before the next step.
    PumpMessages(300);
    return Switched;
  }
  // Whether a full-screen program of another process hides the bar.
  bool FullScreenHides() {
    HWND CoverWindow = StartCoverWindow(Cover, L"Full-screen program", PrimaryCover());
    EXPECT_NE(CoverWindow, nullptr);
    // Only this wait decides the result. The steps after it close the cover and wait up to 3000 ms
    // for the bar to show again, so the next check starts from a visible bar.
    const bool Hidden = WaitUntil([&] { return !IsWindowVisible(Bar.Window); }, 1500);
    PostMessageW(CoverWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(Cover->WaitForExit(), std::optional<DWORD>(0));
    Cover.reset();
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(Bar.Window) != FALSE; }, 3000));
    return Hidden;
  }
  TBar Bar;
  KeyRecorder Recorder;
  // Holds a process only while FullScreenHides runs, or when it failed before the reset.
  std::optional<TestProcess> Cover;
};

TEST_F(OptionsTest, EachOptionChosenIsInTheFileAtOnceAndInForceAfterARestart) {
  Bar = StartBar();
  ASSERT_NE(Bar.Window, nullptr);
  // A clean profile, so these are the defaults.
  EXPECT_FALSE(WheelSwitches()) << "the wheel is off by default";
  EXPECT_TRUE(FullScreenHides()) << "hiding is on by default";

  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'W'));
  // The option is polled in the file instead of being read once, since the write may land a moment
  // after the menu closes.
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"MouseWheel") == std::optional<bool>(true); })) << "saved at once";
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'H'));
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"HideOverFullScreen") == std::optional<bool>(false); }));
  EXPECT_TRUE(WheelSwitches()) << "in force at once";
  EXPECT_FALSE(FullScreenHides());

  Restart();
  EXPECT_TRUE(WheelSwitches()) << "in force after a restart";
  EXPECT_FALSE(FullScreenHides());

  // Choosing each entry again flips it back to its default, which the restart must then show.
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'W'));
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"MouseWheel") == std::optional<bool>(false); }));
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'H'));
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"HideOverFullScreen") == std::optional<bool>(true); }));
  Restart();
  EXPECT_FALSE(WheelSwitches());
  EXPECT_TRUE(FullScreenHides());
}

TEST_F(OptionsTest, ADamagedOptionsSectionGivesTheDefaultsWithoutAnError) {
  // Values of the wrong kind, a wrong nesting and type, and a file cut off mid-value.
  const std::string Damaged[] = {
      OptionsFile("<MouseWheel Type=\"2\">maybe</MouseWheel><HideOverFullScreen Type=\"2\">#</HideOverFullScreen>"),
      OptionsFile("<MouseWheel><MouseWheel/></MouseWheel><HideOverFullScreen Type=\"x\"/>"),
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><Options><MouseWheel Type=\"2\">-1"};
  for (const std::string& Bytes : Damaged) {
    SCOPED_TRACE(Bytes);
    PrepareSettingsFile(Bytes);
    Restart();
    // A count of one means only the bar is shown, with no message box.
    EXPECT_EQ(CountVisibleWindows(Bar.Process->Id()), 1) << "no error box";
    EXPECT_FALSE(WheelSwitches());
    EXPECT_TRUE(FullScreenHides());
  }
}

TEST_F(OptionsTest, TheSignInEntryMakesAShortcutToThisProgramAndRemovesIt) {
  // Removed first, so the entry starts unchecked whatever a earlier run left.
  RemoveStartupShortcut();
  Bar = StartBar();
  ASSERT_NE(Bar.Window, nullptr);
  const std::wstring Exe = MorvaneExe();
  // Everything before the last backslash. For example, "C:\\x\\bar.exe" gives "C:\\x"; with no
  // backslash, substr keeps the whole string.
  const std::wstring ExeFolder = Exe.substr(0, Exe.find_last_of(L'\\'));

  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'S'));
  auto Facts = ReadShortcut(StartupShortcutPath());
  ASSERT_TRUE(Facts) << "a shortcut in the Startup folder";
  EXPECT_TRUE(SamePath(Facts->Target, Exe)) << Facts->Target;
  EXPECT_TRUE(SamePath(Facts->WorkingFolder, ExeFolder)) << Facts->WorkingFolder;

  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'S'));
  EXPECT_FALSE(PathExists(StartupShortcutPath())) << "unchecking removes it";

  // A shortcut to another copy is no check mark; checking points it at this one.
  ASSERT_TRUE(WriteShortcut(StartupShortcutPath(), FixtureExe()));
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'S'));
  Facts = ReadShortcut(StartupShortcutPath());
  ASSERT_TRUE(Facts);
  EXPECT_TRUE(SamePath(Facts->Target, Exe)) << Facts->Target;
  EXPECT_EQ(StoredOption(L"MouseWheel"), std::nullopt) << "the shortcut is not an option in the file";
}

}  // namespace
