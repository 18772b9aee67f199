// The bar's menu from outside: how it opens, that opening it changes nothing, and its entries
// About and Close. The options it carries have tests of their own.
#include "BarMenuDriver.h"

#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

#include <string>

using namespace BarTest;
using namespace TestSupport;

namespace {

// Each test gets a freshly started bar and leaves it closed with the maker data folder reset;
// Other holds a second program for tests that need the bar compact.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer starts at the same fixed point in every test before the bar opens.
    MovePointerTo({1000, 900});
    Bar = StartBar();
    ASSERT_NE(Bar.Window, nullptr);
  }
  void TearDown() override {
    // A menu left open by a failed step is closed before the bar; the 0 passed to WaitForMenu asks
    // only whether one is there now.
    if (Bar.Process && WaitForMenu(Bar.Process->Id(), 0)) TapKey(VK_ESCAPE);
    CloseBar(Bar);
    ResetMakerDataFolder();
  }
  // Fails the test unless the bar's menu window disappears after Escape.
  void CloseMenu() {
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
  }
  TBar Bar;
  std::optional<TestProcess> Other;
};

TEST_F(MenuTest, ARightClickOnEachButtonOpensTheMenuAndRunsNoCommand) {
  KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  const struct {
    const char* Name;
    int ClientX;
  } Buttons[] = {{"left arrow", 32}, {"right arrow", 96}, {"window", 162}};
  // A right-click on each button by client x opens the menu; the recorder must then hold no left
  // Windows key, and it is cleared between buttons so each button is judged alone.
  for (const auto& Button : Buttons) {
    SCOPED_TRACE(Button.Name);
    ASSERT_TRUE(OpenBarMenu(Bar, Button.ClientX));
    CloseMenu();
    PumpMessages(700);  // longer than a command's hold
    // Every command starts with the Windows key; the Escape that closed the menu is the test's own.
    for (const KeyEvent& Event : Recorder.Events())
      EXPECT_NE(Event.VirtualKey, static_cast<DWORD>(VK_LWIN)) << "a right-click runs no command";
    Recorder.Clear();
  }
}

TEST_F(MenuTest, ARightClickOnTheCompactBarOpensTheMenuToo) {
  ASSERT_NE(StartOtherProgram(Other, L"Other program"), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); }));
  // The strip between the second and the third button is no button, so the pointer landing
  // there does not bring the bar to the front first.
  RightClickAt(BarPoint(Bar.Window, 129, 20));
  EXPECT_NE(WaitForMenu(Bar.Process->Id()), nullptr);
  CloseMenu();
}

TEST_F(MenuTest, ShiftF10AndTheMenuKeyOpenItWhileTheBarIsActive) {
  const struct {
    const char* Name;
    BYTE Key;
    BYTE Modifier;
  } Keys[] = {{"Shift+F10", VK_F10, VK_SHIFT}, {"Menu key", VK_APPS, 0}};
  for (const auto& Key : Keys) {
    SCOPED_TRACE(Key.Name);
    ASSERT_TRUE(BringToFront(Bar.Window));
    TapKey(Key.Key, Key.Modifier);
    const HWND Menu = WaitForMenu(Bar.Process->Id());
    ASSERT_NE(Menu, nullptr);
    RECT MenuRect{}, BarRect{};
    GetWindowRect(Menu, &MenuRect);
    GetWindowRect(Bar.Window, &BarRect);
    // Within 20 pixels of the bar's left edge counts as opened at the bar.
    EXPECT_LE(std::abs(MenuRect.left - BarRect.left), 20) << "opened at the bar";
    CloseMenu();
  }
}

TEST_F(MenuTest, OpeningTheMenuWithoutChoosingChangesNothingInTheFile) {
  std::string Before;
  // The settings file is compared byte for byte before and after the menu opens and closes.
  ASSERT_TRUE(ReadFileBytes(SettingsFilePath(), Before));
  ASSERT_TRUE(OpenBarMenu(Bar));
  CloseMenu();
  std::string After;
  ASSERT_TRUE(ReadFileBytes(SettingsFilePath(), After));
  EXPECT_EQ(After, Before);
}

TEST_F(MenuTest, TheSystemMenuCarriesTheSameEntries) {
  ASSERT_TRUE(BringToFront(Bar.Window));
  // Alt+Space, with VK_MENU being the Alt key passed as the modifier.
  TapKey(VK_SPACE, VK_MENU);
  ASSERT_NE(WaitForMenu(Bar.Process->Id()), nullptr) << "Alt+Space opens the system menu";
  // W picks the wheel entry, which closes the menu; the option is then read back from the stored
  // settings.
  TapKey('W');
  ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"MouseWheel") == std::optional<bool>(true); }))
      << "the wheel entry of the system menu turned the option on";
}

// The box's text, read from its static control.
std::wstring MessageText(HWND Box) {
  std::wstring Longest;
  // The longest text among the box's child windows, each read up to 2047 characters, is taken as
  // the message.
  for (HWND Child = GetWindow(Box, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
    wchar_t Text[2048] = {};
    GetWindowTextW(Child, Text, 2048);
    if (wcslen(Text) > Longest.size()) Longest = Text;
  }
  return Longest;
}

TEST_F(MenuTest, AboutShowsNameVersionPurposeLicenceAndTheSettingsFileInABoxOfTheBar) {
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'A'));
  const HWND Box = Bar.Process->WaitForWindow(L"About Morvane");
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(GetWindow(Box, GW_OWNER), Bar.Window);
  const std::wstring Text = MessageText(Box);
  // rfind from position 0 can only match at the start, so this checks the text begins with name
  // and version.
  EXPECT_EQ(Text.rfind(L"Morvane " TEXT(MORVANE_VERSION), 0), 0u) << "name and version first";
  EXPECT_NE(Text.find(L"virtual desktop"), std::wstring::npos) << "what it does";
  EXPECT_NE(Text.find(L"MIT License"), std::wstring::npos);
  EXPECT_NE(Text.find(L"\\Ovix Project\\Morvane\\Morvane.xml"), std::wstring::npos) << "the settings file";
  // A colon followed by a backslash shows the settings path is a full one.
  EXPECT_NE(Text.find(L":\\"), std::wstring::npos) << "its full path";
  // Posting IDOK dismisses the box as its OK button would, without a click.
  PostMessageW(Box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(Box); }));
  EXPECT_TRUE(IsWindowVisible(Bar.Window)) << "the bar carries on";
}

TEST_F(MenuTest, CloseClosesTheBarAndSavesItsPlace) {
  // Moves the bar without activating it; the wait confirms the new left edge before Close stores
  // the place.
  SetWindowPos(Bar.Window, nullptr, 400, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil([&] { return ReadWindowFacts(Bar.Window).Rect.left == 400; }));
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'C'));
  ASSERT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0));
  // Emptied so TearDown has no exited bar left to close.
  Bar = {};
  const auto Stored = StoredPosition();
  ASSERT_TRUE(Stored);
  EXPECT_EQ(Stored->x, 400);
  EXPECT_EQ(Stored->y, 500);
}

}  // namespace
