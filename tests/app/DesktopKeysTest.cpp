// Ctrl+Win+Alt+number and Ctrl+Win+Alt+Backspace in the real program, pressed by this process as
// a user does, against a stand-in for Explorer with four desktops: the way waits for the user's
// keys, goes where the key says and back, the keys are held only while the option is on and with
// the modifiers chosen, and a hotkey made of the bar's own held keys does nothing.
#include "BarMenuDriver.h"

#include "desktops/DesktopKeys.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/ExplorerStandIn.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

const POINT AwayFromTheBar{1000, 900};
const char KeysOn[] = "<DesktopKeys Type=\"2\">-1</DesktopKeys>";
// This process's id of a key it holds as another program would.
constexpr int OtherProgramsKey = 0x3000;
// The top row's digits and Backspace, then the keypad's digits.
const std::vector<UINT> AllKeys = {'1',        '2',        '3',        '4',        '5',        '6',        '7',
                                   '8',        '9',        VK_BACK,    VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4,
                                   VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9};

void SendKey(BYTE VirtualKey, bool Down) { keybd_event(VirtualKey, 0, Down ? 0 : KEYEVENTF_KEYUP, 0); }

// The modifiers' keys of each set, in the order they go down.
const std::vector<BYTE> CtrlWinAltKeys = {VK_CONTROL, VK_LWIN, VK_MENU};
const std::vector<BYTE> WinAltShiftKeys = {VK_SHIFT, VK_LWIN, VK_MENU};

// The modifiers down, the key pressed and let go, the modifiers held HoldMs longer and let go in
// reverse, the first FirstUpLaterMs after the others.
void PressDesktopKey(BYTE Key, DWORD HoldMs = 300, const std::vector<BYTE>& Modifiers = CtrlWinAltKeys,
                     DWORD FirstUpLaterMs = 0) {
  for (const BYTE Modifier : Modifiers) SendKey(Modifier, true);
  SendKey(Key, true);
  SendKey(Key, false);
  PumpMessages(HoldMs);
  for (auto Modifier = Modifiers.rbegin(); Modifier + 1 != Modifiers.rend(); ++Modifier) SendKey(*Modifier, false);
  if (FirstUpLaterMs > 0) PumpMessages(FirstUpLaterMs);
  SendKey(Modifiers.front(), false);
}

// Ctrl, Alt and Shift under one name each, whichever side the hook reports.
DWORD Modifier(DWORD VirtualKey) {
  if (VirtualKey == VK_LCONTROL || VirtualKey == VK_RCONTROL) return VK_CONTROL;
  if (VirtualKey == VK_LMENU || VirtualKey == VK_RMENU) return VK_MENU;
  if (VirtualKey == VK_LSHIFT || VirtualKey == VK_RSHIFT) return VK_SHIFT;
  return VirtualKey;
}

bool IsArrow(DWORD VirtualKey) { return VirtualKey == VK_LEFT || VirtualKey == VK_RIGHT; }

// Whether each of the bar's steps (Win down, Ctrl down, the arrow) began while none of Ctrl, Win,
// Alt and Shift was down; false when there was no step at all.
bool StepsBeganWithTheUsersKeysUp(const std::vector<KeyEvent>& Events) {
  bool Stepped = false;
  for (std::size_t Arrow = 0; Arrow < Events.size(); ++Arrow) {
    if (!IsArrow(Events[Arrow].VirtualKey) || !Events[Arrow].Down) continue;
    if (Arrow < 2 || Events[Arrow - 2].VirtualKey != VK_LWIN || !Events[Arrow - 2].Down) return false;
    int Down = 0;
    for (std::size_t I = 0; I + 2 < Arrow; ++I) {
      const DWORD Key = Modifier(Events[I].VirtualKey);
      if (Key == VK_CONTROL || Key == VK_LWIN || Key == VK_MENU || Key == VK_SHIFT) Down += Events[I].Down ? 1 : -1;
    }
    if (Down != 0) return false;
    Stepped = true;
  }
  return Stepped;
}

// The log as "A2+ 5B- ..." (the key in hex, down or up), for a failure's message.
std::string KeyLog(const std::vector<KeyEvent>& Events) {
  std::string Log;
  for (const KeyEvent& Event : Events) {
    char Key[16];
    wsprintfA(Key, "%X%c@%lu ", static_cast<unsigned>(Event.VirtualKey), Event.Down ? '+' : '-', Event.Time);
    Log += Key;
  }
  return Log;
}

bool AnyArrow(const std::vector<KeyEvent>& Events) {
  for (const KeyEvent& Event : Events)
    if (IsArrow(Event.VirtualKey)) return true;
  return false;
}

// When the hook saw a key go down or up; none while it has not.
std::optional<DWORD> KeyTime(const std::vector<KeyEvent>& Events, DWORD VirtualKey, bool Down) {
  for (const KeyEvent& Event : Events)
    if (Event.VirtualKey == VirtualKey && Event.Down == Down) return Event.Time;
  return std::nullopt;
}

// Which of the keys this process can hold now with these modifiers; each one it could is let go
// again at once.
std::vector<UINT> KeysFree(UINT Modifiers = CtrlWinAlt) {
  std::vector<UINT> Free;
  for (std::size_t I = 0; I < AllKeys.size(); ++I) {
    const int Id = 0x2000 + static_cast<int>(I);
    if (!RegisterHotKey(nullptr, Id, Modifiers | MOD_NOREPEAT, AllKeys[I])) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED)) << AllKeys[I];
      continue;
    }
    Free.push_back(AllKeys[I]);
    UnregisterHotKey(nullptr, Id);
  }
  return Free;
}

// The text of a message box of the process, read from its static controls; "" when none shows.
std::wstring MessageBoxText(DWORD ProcessId, HWND& Box) {
  Box = nullptr;
  WaitUntil(
      [&] {
        for (HWND Wnd : TopLevelWindowsOf(ProcessId)) {
          wchar_t ClassName[16] = {};
          GetClassNameW(Wnd, ClassName, 16);
          if (IsWindowVisible(Wnd) && std::wstring(ClassName) == L"#32770") Box = Wnd;
        }
        return Box != nullptr;
      },
      5000);
  std::wstring Text;
  for (HWND Child = Box ? GetWindow(Box, GW_CHILD) : nullptr; Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
    wchar_t Line[512] = {};
    GetWindowTextW(Child, Line, 512);
    Text += Line;
  }
  return Text;
}

class DesktopKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MovePointerTo(AwayFromTheBar);
    ResetMakerDataFolder();
    ASSERT_TRUE(SetUpDesktops({4, dlWindows11, 0}));
    ASSERT_TRUE(Recorder.Hooked());
  }
  void TearDown() override {
    UnregisterHotKey(nullptr, OtherProgramsKey);
    CloseBar(Bar);
    ClearDesktops();
    ResetMakerDataFolder();
  }
  void Start(const std::string& Options) {
    CloseBar(Bar);
    if (Options.empty()) {
      Bar = StartBar();
    } else {
      PrepareSettingsFile(OptionsFile(Options));
      Bar = StartBarOnCurrentProfile();
    }
    ASSERT_NE(Bar.Window, nullptr);
    // The keys must reach a window in front: Wine keeps the keys' state only for the input it
    // hands to one, while it hands the hotkey to the bar in any case.
    ASSERT_TRUE(BringToFront(Bar.Window));
  }
  // Presses the key and waits until the registry shows the desktop at Expected; the bar's
  // steps must have waited for the user's keys.
  void ExpectWayTo(BYTE Key, int Expected, const char* Name, const std::vector<BYTE>& Modifiers = CtrlWinAltKeys,
                   DWORD FirstUpLaterMs = 0) {
    SCOPED_TRACE(Name);
    Recorder.Clear();
    PressDesktopKey(Key, 300, Modifiers, FirstUpLaterMs);
    EXPECT_TRUE(WaitUntil([&] { return ReadCurrentDesktop(dlWindows11) == Expected; }, 5000))
        << "now on " << ReadCurrentDesktop(dlWindows11).value_or(-1);
    PumpMessages(300);
    const std::vector<KeyEvent> Events = Recorder.Events();
    EXPECT_TRUE(StepsBeganWithTheUsersKeysUp(Events)) << "no step while a modifier was down: " << KeyLog(Events);
  }
  // Presses the key, with the three held HoldMs after it, and sees no step for a while after.
  void ExpectNothing(BYTE Key, const char* Name, DWORD HoldMs = 300) {
    SCOPED_TRACE(Name);
    const std::optional<int> Before = ReadCurrentDesktop(dlWindows11);
    Recorder.Clear();
    PressDesktopKey(Key, HoldMs);
    PumpMessages(1000);
    EXPECT_FALSE(AnyArrow(Recorder.Events()));
    EXPECT_EQ(ReadCurrentDesktop(dlWindows11), Before);
  }

  KeyRecorder Recorder;
  TBar Bar;
};

TEST_F(DesktopKeysTest, TheKeysGoToTheirDesktopAndBackOnceTheUsersKeysAreUp) {
  const TExplorerStandIn Explorer(dlWindows11);
  ASSERT_TRUE(Explorer.Hooked());
  Start(KeysOn);
  if (HasFatalFailure()) return;
  ExpectWayTo('3', 2, "to the third desktop");
  ExpectWayTo(VK_BACK, 0, "back to the first");
  ExpectNothing('7', "no seventh desktop");
  ExpectWayTo(VK_NUMPAD3, 2, "the keypad's 3");
  ExpectNothing('3', "the current desktop");
  ExpectWayTo(VK_BACK, 0, "back again");
  ExpectNothing('4', "keys held past the wait", 2600);
  EXPECT_EQ(ReadCurrentDesktop(dlWindows11), std::optional<int>(0));
  ExpectWayTo('4', 3, "the next press goes again");
}

TEST_F(DesktopKeysTest, TheBarHoldsTheKeysOnlyWhileTheOptionIsOnAndItRuns) {
  Start("");
  if (HasFatalFailure()) return;
  EXPECT_EQ(KeysFree(), AllKeys) << "off at first";
  ExpectNothing('2', "off at first");
  Start(KeysOn);
  if (HasFatalFailure()) return;
  EXPECT_EQ(KeysFree(), std::vector<UINT>()) << "on";
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'M'));
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"DesktopKeys") == std::optional<bool>(false); }));
  EXPECT_EQ(KeysFree(), AllKeys) << "turned off";
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'M'));
  EXPECT_EQ(KeysFree(), std::vector<UINT>()) << "turned on again";
  CloseBar(Bar);
  EXPECT_EQ(KeysFree(), AllKeys) << "the bar closed";
}

TEST_F(DesktopKeysTest, AKeyAnotherProgramHoldsStaysItsOwnAndTheOthersWork) {
  const TExplorerStandIn Explorer(dlWindows11);
  ASSERT_TRUE(Explorer.Hooked());
  ASSERT_TRUE(RegisterHotKey(nullptr, OtherProgramsKey, CtrlWinAlt | MOD_NOREPEAT, '2'));
  Start(KeysOn);
  if (HasFatalFailure()) return;
  ExpectWayTo('3', 2, "the third desktop, at the start");
  ExpectNothing('2', "the other program's key");
  ExpectWayTo(VK_NUMPAD2, 1, "the keypad's 2 is the bar's");
  // Off and on again: the bar asks once more, and says which it could not have, once.
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'M'));
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"DesktopKeys") == std::optional<bool>(false); }));
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'M'));
  HWND Box = nullptr;
  const std::wstring Text = MessageBoxText(Bar.Process->Id(), Box);
  EXPECT_NE(Text.find(L"(2 is used by another program)"), std::wstring::npos) << "the box names the key: " << Text;
  ASSERT_NE(Box, nullptr);
  PostMessageW(Box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(Box); }, 3000));
  // Once the other program lets go, the next tick takes the key too.
  UnregisterHotKey(nullptr, OtherProgramsKey);
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'M'));
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'M'));
  PumpMessages(500);
  EXPECT_EQ(MessageBoxText(Bar.Process->Id(), Box), L"") << "nothing taken, no box";
  ExpectWayTo('1', 0, "the first desktop");
  ExpectWayTo('2', 1, "the key is the bar's now");
}

// Win+Alt+Shift chosen from the submenu: the old keys are free at once, the new ones the bar's but
// for the one another program holds, which the message names with the set, and the way waits for
// Shift too; chosen back, the keys change again.
TEST_F(DesktopKeysTest, TheModifiersChosenTakeTheKeysAtOnce) {
  const TExplorerStandIn Explorer(dlWindows11);
  ASSERT_TRUE(Explorer.Hooked());
  Start(KeysOn);
  if (HasFatalFailure()) return;
  EXPECT_EQ(KeysFree(WinAltShift), AllKeys) << "Ctrl+Win+Alt at first";
  const auto Choose = [this](BYTE Accelerator) {
    ASSERT_TRUE(OpenBarMenu(Bar));
    TapKey('P');
    TapKey(Accelerator);
    ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
  };
  ASSERT_TRUE(RegisterHotKey(nullptr, OtherProgramsKey, WinAltShift | MOD_NOREPEAT, '2'));
  Choose('W');
  if (HasFatalFailure()) return;
  HWND Box = nullptr;
  const std::wstring Text = MessageBoxText(Bar.Process->Id(), Box);
  EXPECT_NE(Text.find(L"of Win+Alt+Shift+number (2 is used by another program)"), std::wstring::npos) << Text;
  ASSERT_NE(Box, nullptr);
  PostMessageW(Box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(Box); }, 3000));
  EXPECT_TRUE(WaitUntil([] { return StoredChoice(L"DesktopKeyModifiers") == std::optional<int>(13); }));
  EXPECT_EQ(KeysFree(CtrlWinAlt), AllKeys) << "the old keys freed";
  EXPECT_EQ(KeysFree(WinAltShift), std::vector<UINT>()) << "the new ones taken, 2 by this process";
  ExpectWayTo('3', 2, "Win+Alt+Shift+3, Shift let go last", WinAltShiftKeys, 500);
  ExpectWayTo(VK_BACK, 0, "Win+Alt+Shift+Backspace", WinAltShiftKeys);
  ExpectNothing('2', "Ctrl+Win+Alt+2 is no key of the bar's now");
  UnregisterHotKey(nullptr, OtherProgramsKey);
  Choose('C');
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitUntil([] { return StoredChoice(L"DesktopKeyModifiers") == std::optional<int>(11); }));
  EXPECT_EQ(KeysFree(WinAltShift), AllKeys) << "chosen back";
  EXPECT_EQ(KeysFree(CtrlWinAlt), std::vector<UINT>()) << "chosen back";
}

// Task View's wait holds Win; a hotkey posted then is what the system makes of it and a user's Ctrl,
// Alt and digit, and the bar takes it once Win is up again.
TEST_F(DesktopKeysTest, AHotKeyThatCameWhileTheBarHeldItsOwnKeysDoesNothing) {
  const TExplorerStandIn Explorer(dlWindows11);
  ASSERT_TRUE(Explorer.Hooked());
  Start(KeysOn);
  if (HasFatalFailure()) return;
  const std::optional<int> Before = ReadCurrentDesktop(dlWindows11);
  Recorder.Clear();
  ASSERT_TRUE(HoverUntilInFront(Bar.Window, 160, 20));
  ClickAt(BarPoint(Bar.Window, 166, 20));
  ASSERT_TRUE(WaitUntil([&] { return KeyTime(Recorder.Events(), VK_TAB, true).has_value(); }, 5000))
      << "Task View's keys: " << KeyLog(Recorder.Events());
  PostMessageW(Bar.Window, WM_HOTKEY, TDesktopKeys::FirstHotKeyId + 2, MAKELPARAM(CtrlWinAlt, '3'));
  const DWORD Posted = GetTickCount();
  ASSERT_TRUE(WaitUntil([&] { return KeyTime(Recorder.Events(), VK_LWIN, false).has_value(); }, 10000));
  ASSERT_LE(Posted, *KeyTime(Recorder.Events(), VK_LWIN, false)) << "posted while Win was down";
  PumpMessages(1000);
  EXPECT_FALSE(AnyArrow(Recorder.Events())) << KeyLog(Recorder.Events());
  EXPECT_EQ(ReadCurrentDesktop(dlWindows11), Before);
}

}  // namespace
