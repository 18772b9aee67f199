// The desktop's number in the notification area from outside: the real program with the option
// on, Wine's tray window read from the screen, its clicks given with the real pointer, and the
// floating bar hidden and shown from the icon's menu.
#include "BarMenuDriver.h"

#include "tests/support/DesktopRegistry.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/RefusingTaskbar.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WineTray.h"
#include "ui/NumberIcon.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

const POINT AwayFromTheBar{1000, 900};
const char TrayOn[] = "<TrayNumber Type=\"2\">-1</TrayNumber>";
const wchar_t PersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

int IconSize() { return GetSystemMetrics(SM_CXSMICON); }

// The number as the bar draws it on a light taskbar.
std::vector<std::uint32_t> NumberPicture(int Number) { return Ui::NumberIconPixels(Number, IconSize(), RGB(0, 0, 0)); }

// Morvane's own icon at the small size, from its file.
std::vector<std::uint32_t> OwnPicture() {
  const Win::ModuleHandle Exe(
      LoadLibraryExW(MorvaneExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!Exe) return {};
  const Win::IconHandle Icon(
      static_cast<HICON>(LoadImageW(Exe.Get(), L"MAINICON", IMAGE_ICON, IconSize(), IconSize(), 0)));
  ICONINFO Info{};
  if (!Icon || !GetIconInfo(Icon.Get(), &Info)) return {};
  const Win::BitmapHandle Colour(Info.hbmColor), Mask(Info.hbmMask);
  BITMAPINFO Format{};
  Format.bmiHeader = {sizeof(BITMAPINFOHEADER), IconSize(), -IconSize(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(IconSize() * IconSize()));
  const Win::WindowDC Screen(nullptr);
  if (GetDIBits(Screen.Get(), Colour.Get(), 0, static_cast<UINT>(IconSize()), Pixels.data(), &Format, DIB_RGB_COLORS) !=
      IconSize())
    return {};
  return Pixels;
}

class TrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MovePointerTo(AwayFromTheBar);
    ClearDesktops();
    ResetMakerDataFolder();
    // A light taskbar, so the number is black on Wine's light tray.
    const DWORD Light = 1;
    ASSERT_EQ(
        RegSetKeyValueW(HKEY_CURRENT_USER, PersonalizeKey, L"SystemUsesLightTheme", REG_DWORD, &Light, sizeof(Light)),
        ERROR_SUCCESS);
  }
  void TearDown() override {
    if (Bar.Process && WaitForMenu(Bar.Process->Id(), 0)) TapKey(VK_ESCAPE);
    CloseBar(Bar);
    ClearDesktops();
    ResetMakerDataFolder();
    RegDeleteKeyValueW(HKEY_CURRENT_USER, PersonalizeKey, L"SystemUsesLightTheme");
  }
  // The icon on, with three desktops and the second current: the icon shows 2.
  void StartOnTheSecondOfThreeDesktops() {
    ASSERT_TRUE(SetUpDesktops({3, dlWindows11, 1}));
    Start(TrayOn);
  }
  // Starts the bar with these options; a bar that starts hidden is found among its windows.
  void Start(const std::string& Options, bool BarShows = true) {
    PrepareSettingsFile(OptionsFile(Options));
    if (BarShows) {
      Bar = StartBarOnCurrentProfile();
      ASSERT_NE(Bar.Window, nullptr);
      // Away from the top left corner, where Wine's tray window is.
      SetWindowPos(Bar.Window, nullptr, 900, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
    Bar.Process = TestProcess::Start(MorvaneExe());
    ASSERT_TRUE(Bar.Process);
    ASSERT_TRUE(WaitUntil([&] { return (Bar.Window = FindBarWindow(Bar.Process->Id())) != nullptr; }));
  }
  // The place on the screen where the picture shows in the tray, once it does.
  std::optional<POINT> WaitForPicture(const std::vector<std::uint32_t>& Picture) {
    std::optional<POINT> At;
    WaitUntil([&] { return (At = FindInWineTray(Picture, IconSize())).has_value(); }, 5000);
    return At;
  }
  bool WaitForPictureGone(const std::vector<std::uint32_t>& Picture) {
    return WaitUntil([&] { return !FindInWineTray(Picture, IconSize()); }, 5000);
  }
  // Right-clicks the icon and chooses the entry with this accelerator from the menu it opens.
  void ChooseFromIconMenu(POINT Icon, BYTE Accelerator) {
    RightClickAt(Icon);
    ASSERT_NE(WaitForMenu(Bar.Process->Id()), nullptr);
    TapKey(Accelerator);
    ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
  }
  static POINT Centre(POINT Corner) { return {Corner.x + IconSize() / 2, Corner.y + IconSize() / 2}; }
  TBar Bar;
};

TEST_F(TrayTest, TheIconShowsTheCurrentDesktopsNumberAsTheRegistryChangesAndTheOwnIconWhileUnknown) {
  ASSERT_TRUE(SetUpDesktops({3, dlWindows11, 0}));
  Start(TrayOn);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitForPicture(NumberPicture(1))) << "the first desktop";
  for (const int Desktop : {1, 2, 0, 2}) {
    SCOPED_TRACE(Desktop);
    ASSERT_TRUE(WriteCurrentDesktop(dlWindows11, Desktop));
    EXPECT_TRUE(WaitForPicture(NumberPicture(Desktop + 1)));
  }
  EXPECT_FALSE(FindInWineTray(NumberPicture(1), IconSize())) << "one icon, not one for each number";
  ClearDesktops();
  const std::vector<std::uint32_t> Own = OwnPicture();
  ASSERT_FALSE(Own.empty());
  EXPECT_TRUE(WaitForPicture(Own)) << "unknown desktops";
  EXPECT_TRUE(WaitForPictureGone(NumberPicture(3)));
}

// Two quick clicks are one: Task View would open and close again.
TEST_F(TrayTest, ADoubleClickOnTheIconOpensTaskViewOnce) {
  StartOnTheSecondOfThreeDesktops();
  if (HasFatalFailure()) return;
  const auto Icon = WaitForPicture(NumberPicture(2));
  ASSERT_TRUE(Icon);
  KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  DoubleClickAt(Centre(*Icon));
  ASSERT_TRUE(Recorder.WaitForEvents(TaskView.size(), 3000));
  // Long enough for a second Win+Tab to come.
  PumpMessages(1500);
  ExpectKeys(Recorder.Events(), TaskView, "a double click on the icon");
}

TEST_F(TrayTest, AClickOpensTaskViewAndARightClickOpensTheBarsMenuWhoseEntriesWork) {
  StartOnTheSecondOfThreeDesktops();
  if (HasFatalFailure()) return;
  const auto Icon = WaitForPicture(NumberPicture(2));
  ASSERT_TRUE(Icon);
  KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  ClickAt(Centre(*Icon));
  ASSERT_TRUE(Recorder.WaitForEvents(TaskView.size(), 3000));
  PumpMessages(300);
  ExpectKeys(Recorder.Events(), TaskView, "a click on the icon");
  MovePointerTo(AwayFromTheBar);
  Sleep(GetDoubleClickTime());
  ChooseFromIconMenu(Centre(*Icon), 'N');
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"ShowDesktopNumber") == true; })) << "the number on the bar";
}

// The bar comes back where it was; the icon stays while the bar is hidden and goes with its option.
TEST_F(TrayTest, TheFloatingBarHidesFromTheIconsMenuAndComesBackWhereItWasWhenTheIconGoes) {
  ASSERT_TRUE(SetUpDesktops({3, dlWindows11, 2}));
  Start(TrayOn);
  if (HasFatalFailure()) return;
  RECT Before{};
  GetWindowRect(Bar.Window, &Before);
  const auto Icon = WaitForPicture(NumberPicture(3));
  ASSERT_TRUE(Icon);
  ChooseFromIconMenu(Centre(*Icon), 'L');
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(Bar.Window); })) << "the bar is hidden";
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"ShowBar") == false; }));
  EXPECT_EQ(CountVisibleWindows(Bar.Process->Id()), 0);
  ASSERT_TRUE(WriteCurrentDesktop(dlWindows11, 0));
  const auto Still = WaitForPicture(NumberPicture(1));
  ASSERT_TRUE(Still) << "the icon stays and follows the desktops";

  ChooseFromIconMenu(Centre(*Still), 'F');
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(Bar.Window); })) << "the bar is back";
  EXPECT_TRUE(WaitForPictureGone(NumberPicture(1))) << "the icon is gone";
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"TrayNumber") == false && StoredOption(L"ShowBar") == true; }));
  RECT After{};
  GetWindowRect(Bar.Window, &After);
  EXPECT_EQ(After.left, Before.left);
  EXPECT_EQ(After.bottom, Before.bottom) << "the same place, whichever look it has";
}

TEST_F(TrayTest, ABarSavedHiddenStartsInTheNotificationAreaAloneUnlessTheIconIsOff) {
  ASSERT_TRUE(SetUpDesktops({3, dlWindows11, 0}));
  Start(std::string(TrayOn) + "<ShowBar Type=\"2\">0</ShowBar>", false);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitForPicture(NumberPicture(1)));
  PumpMessages(500);
  EXPECT_FALSE(IsWindowVisible(Bar.Window));
  EXPECT_EQ(CountVisibleWindows(Bar.Process->Id()), 0);
  CloseBar(Bar);
  Bar = {};

  Start("<TrayNumber Type=\"2\">0</TrayNumber><ShowBar Type=\"2\">0</ShowBar>");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(IsWindowVisible(Bar.Window)) << "never out of sight and out of reach";
  EXPECT_FALSE(FindInWineTray(NumberPicture(1), IconSize()));
}

// The full-screen rule is for a shown bar: a hidden one stays hidden when the program goes.
TEST_F(TrayTest, AHiddenBarStaysHiddenWhenAFullScreenProgramGoesAndShowsAgainFromTheIconsMenu) {
  ASSERT_TRUE(SetUpDesktops({3, dlWindows11, 0}));
  Start(std::string(TrayOn) + "<ShowBar Type=\"2\">0</ShowBar>", false);
  if (HasFatalFailure()) return;
  const auto Icon = WaitForPicture(NumberPicture(1));
  ASSERT_TRUE(Icon);
  std::optional<TestProcess> Cover;
  const HWND CoverWindow = StartCoverWindow(Cover, L"Full screen",
                                            L"popup 0 0 " + std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L" " +
                                                std::to_wstring(GetSystemMetrics(SM_CYSCREEN)));
  ASSERT_NE(CoverWindow, nullptr);
  PostMessageW(CoverWindow, WM_CLOSE, 0, 0);
  ASSERT_EQ(Cover->WaitForExit(), std::optional<DWORD>(0));
  EXPECT_FALSE(WaitUntil([&] { return IsWindowVisible(Bar.Window); }, 1500)) << "the end of it shows no bar";
  ChooseFromIconMenu(Centre(*Icon), 'L');
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(Bar.Window); }));
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"ShowBar") == true; }));
}

// A taskbar that refuses the icon, as one that is busy right after sign-in and sends no
// "TaskbarCreated" later: a bar the user hid shows while the icon is not there, and hides again
// once a try on the bar's timer, or at Explorer's message, has added it.
TEST_F(TrayTest, ABarSavedHiddenShowsWhileTheTaskbarRefusesTheIconAndHidesOnceTheIconIsThere) {
  ASSERT_TRUE(SetUpDesktops({3, dlWindows11, 0}));
  std::optional<TRefusingTaskbar> Refusing(std::in_place);
  ASSERT_TRUE(Refusing->Asked());
  Start(std::string(TrayOn) + "<ShowBar Type=\"2\">0</ShowBar>", false);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(Bar.Window); })) << "in reach without the icon";
  EXPECT_GT(Refusing->Refused(), 0);
  EXPECT_FALSE(FindInWineTray(NumberPicture(1), IconSize()));
  Refusing.reset();
  // The first tries come 2 and 4 s apart.
  EXPECT_TRUE(WaitUntil([&] { return FindInWineTray(NumberPicture(1), IconSize()).has_value(); }, 10000));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(Bar.Window); })) << "hidden again, as the user chose";
  EXPECT_EQ(StoredOption(L"ShowBar"), std::optional<bool>(false));

  // Explorer starts anew, its icons gone, and its new taskbar refuses the icon at first.
  NOTIFYICONDATAW Data{};
  Data.cbSize = sizeof(Data);
  Data.hWnd = Bar.Window;
  Data.uID = 1;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &Data));
  Refusing.emplace();
  ASSERT_TRUE(Refusing->Asked());
  const UINT TaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  DWORD_PTR Answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(Bar.Window, TaskbarCreated, 0, 0, SMTO_NORMAL, 5000, &Answer));
  EXPECT_GT(Refusing->Refused(), 0);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(Bar.Window); })) << "in reach again";
  Refusing.reset();
  ASSERT_TRUE(SendMessageTimeoutW(Bar.Window, TaskbarCreated, 0, 0, SMTO_NORMAL, 5000, &Answer));
  EXPECT_TRUE(WaitForPicture(NumberPicture(1)));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(Bar.Window); }));
}

// Explorer starting anew has lost every icon; its message brings the bar's back.
TEST_F(TrayTest, TaskbarCreatedAddsTheIconAgain) {
  StartOnTheSecondOfThreeDesktops();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForPicture(NumberPicture(2)));
  NOTIFYICONDATAW Data{};
  Data.cbSize = sizeof(Data);
  Data.hWnd = Bar.Window;
  Data.uID = 1;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &Data)) << "the icon goes as with Explorer";
  ASSERT_TRUE(WaitForPictureGone(NumberPicture(2)));
  DWORD_PTR Answer = 0;
  ASSERT_TRUE(
      SendMessageTimeoutW(Bar.Window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_NORMAL, 5000, &Answer));
  EXPECT_TRUE(WaitForPicture(NumberPicture(2)));
}

// Settings writes the taskbar's theme, then tells every window: the number takes the new ink.
// The white of a dark taskbar cannot be told from the empty white of Wine's tray, so the black
// number going shows the change, and its coming back the change back.
TEST_F(TrayTest, TheNumberIsDrawnAgainWhenTheTaskbarsThemeChanges) {
  StartOnTheSecondOfThreeDesktops();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForPicture(NumberPicture(2))) << "black on the light taskbar";
  const auto SetTheme = [&](DWORD Light) {
    ASSERT_EQ(
        RegSetKeyValueW(HKEY_CURRENT_USER, PersonalizeKey, L"SystemUsesLightTheme", REG_DWORD, &Light, sizeof(Light)),
        ERROR_SUCCESS);
    DWORD_PTR Answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"),
                        SMTO_ABORTIFHUNG, 2000, &Answer);
  };
  SetTheme(0);
  EXPECT_TRUE(WaitForPictureGone(NumberPicture(2))) << "a dark taskbar: the number in white";
  SetTheme(1);
  EXPECT_TRUE(WaitForPicture(NumberPicture(2))) << "light again: black again";
}

}  // namespace
