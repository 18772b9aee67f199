// The row of desktop buttons seen from outside: the bar's width and its buttons as the registry
// changes, a click and the accessible default action going there, "New desktop" and "Close this
// desktop" against the stand-in for Explorer, the marked button on the screen, a bar at the right
// edge, and the compact look's transparency.
#include "BarMenuDriver.h"

#include "settings/SettingsErrors.h"
#include "settings/XMLIniFiles.h"
#include "tests/support/AccessibleReader.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/ExplorerStandIn.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

const POINT AwayFromTheBar{1000, 900};
const std::string RowOn = "<DesktopButtons Type=\"2\">-1</DesktopButtons>";
// The bar's client width without the row, a row button's width and where the row begins, at 96 DPI.
constexpr int PlainWidth = 194;
constexpr int ButtonWidth = 24;
constexpr int RowLeft = 128;

int ClientWidth(HWND Bar) {
  RECT Client{};
  GetClientRect(Bar, &Client);
  return Client.right;
}

// The centre of the row's button for the desktop at Place (from 0) while the row starts at 1.
int ButtonX(int Place) { return RowLeft + Place * ButtonWidth + ButtonWidth / 2; }

// The colour of a corner of a row button, where its number never reaches.
COLORREF ButtonFace(HWND Bar, int Place) { return ScreenColor(BarPoint(Bar, RowLeft + Place * ButtonWidth + 2, 3)); }

// The keys of a shortcut from its Win on, leaving out the menu's own, which may share its letter.
std::vector<KeyEvent> ShortcutKeys(const std::vector<KeyEvent>& Events, DWORD Key) {
  std::vector<KeyEvent> Keys;
  for (const KeyEvent& Event : Events) {
    if (Keys.empty() && !(Event.VirtualKey == VK_LWIN && Event.Down)) continue;
    if (Event.VirtualKey == VK_LWIN || Event.VirtualKey == VK_CONTROL || Event.VirtualKey == Key) Keys.push_back(Event);
  }
  return Keys;
}

// The file as it is now; nothing while it cannot be read.
std::optional<int> StoredAlpha() {
  try {
    TXMLIniFile Ini(SettingsFilePath());
    if (!Ini.OpenNode(L"/Options", false) || Ini.GetNodeType(L"CompactAlpha") == xdtUnknown) return std::nullopt;
    return Ini.ReadInteger(L"CompactAlpha", 0);
  } catch (const TSettingsError&) {
    return std::nullopt;
  }
}

class DesktopRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MovePointerTo(AwayFromTheBar);
    ClearDesktops();
    ResetMakerDataFolder();
  }
  void TearDown() override {
    CloseBar(Bar);
    ClearDesktops();
    ResetMakerDataFolder();
  }
  void Start(const std::string& Options = RowOn) {
    PrepareSettingsFile(OptionsFile(Options));
    Bar = StartBarOnCurrentProfile();
    ASSERT_NE(Bar.Window, nullptr);
    Client = AccessibleOf(Bar.Window, OBJID_CLIENT);
    ASSERT_TRUE(Client);
  }
  bool WaitForButtons(int Count) {
    return WaitUntil([&] {
      return ClientWidth(Bar.Window) == PlainWidth + Count * ButtonWidth && ReadChildCount(Client.Get()) == 3 + Count;
    });
  }
  bool WaitForCurrent(int Current) {
    return WaitUntil([&] { return ReadState(Client.Get(), 4 + Current).value_or(0) & STATE_SYSTEM_CHECKED; });
  }
  // Each button named as its tip, and only the current one checked.
  void ExpectAccessibleRow(const std::vector<std::wstring>& Names, int Current) {
    for (int I = 0; I < static_cast<int>(Names.size()); ++I) {
      EXPECT_EQ(ReadName(Client.Get(), 4 + I), Names[static_cast<std::size_t>(I)]) << "button " << I;
      EXPECT_EQ(ReadRole(Client.Get(), 4 + I), ROLE_SYSTEM_PUSHBUTTON) << "button " << I;
      EXPECT_EQ(ReadDefaultAction(Client.Get(), 4 + I), L"Press") << "button " << I;
      EXPECT_EQ(ReadState(Client.Get(), 4 + I).value_or(-1) & STATE_SYSTEM_CHECKED,
                I == Current ? STATE_SYSTEM_CHECKED : 0)
          << "button " << I;
    }
  }
  Win::ComInit Com;
  TBar Bar;
  Win::com_ptr<IAccessible> Client;
};

TEST_F(DesktopRowTest, TheRowFollowsTheRegistryAndTheBarsWidthFollowsTheRow) {
  Start();
  if (HasFatalFailure()) return;
  EXPECT_EQ(ClientWidth(Bar.Window), PlainWidth) << "today's bar while the desktops are unknown";
  EXPECT_EQ(ReadChildCount(Client.Get()), 3);

  ASSERT_TRUE(SetUpDesktops({4, dlWindows11, 0, {{2, L"Mail"}}}));
  ASSERT_TRUE(WaitForButtons(4)) << "wider by four buttons";
  ASSERT_TRUE(WaitForCurrent(0));
  ExpectAccessibleRow({L"Desktop 1", L"Desktop 2", L"Desktop 3: Mail", L"Desktop 4"}, 0);
  const auto TaskView = ReadLocation(Client.Get(), 3);
  const auto Whole = ReadLocation(Client.Get(), CHILDID_SELF);
  ASSERT_TRUE(TaskView && Whole);
  EXPECT_EQ(TaskView->right, Whole->right) << "Task View stays at the right end";
  const auto Third = ReadLocation(Client.Get(), 6);
  ASSERT_TRUE(Third);
  EXPECT_EQ(Third->right - Third->left, ButtonWidth);
  EXPECT_EQ(Third->bottom - Third->top, Whole->bottom - Whole->top) << "the buttons' full height";

  // Made, renamed, moved to another place as current, closed; past twelve the row ends at the current one.
  const struct {
    const char* Name;
    TDesktopSetup Setup;
    int Buttons;
    int Current;  // its place in the row
    std::vector<std::wstring> Names;
  } Cases[] = {
      {"one more", {5, dlWindows11, 4}, 5, 4, {L"Desktop 1", L"Desktop 2", L"Desktop 3", L"Desktop 4", L"Desktop 5"}},
      {"renamed", {5, dlWindows11, 1, {{0, L"Home"}}}, 5, 1, {L"Desktop 1: Home", L"Desktop 2"}},
      {"two", {2, dlWindows11, 1}, 2, 1, {L"Desktop 1", L"Desktop 2"}},
      {"twenty, the fifteenth current", {20, dlWindows10, 14}, 12, 11, {L"Desktop 4", L"Desktop 5"}},
      {"a single one", {1, dlWindows11, 0}, 1, 0, {L"Desktop 1"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ASSERT_TRUE(SetUpDesktops(Case.Setup));
    ASSERT_TRUE(WaitForButtons(Case.Buttons));
    ASSERT_TRUE(WaitUntil([&] { return ReadName(Client.Get(), 4) == Case.Names[0]; }));
    ASSERT_TRUE(WaitForCurrent(Case.Current));
    ExpectAccessibleRow(Case.Names, Case.Current);
  }
  ASSERT_TRUE(WriteCurrentDesktop(dlWindows11, 7));
  EXPECT_TRUE(WaitForButtons(0)) << "unknown again: today's bar";
}

// Read from the screen: the selection colour moves with the current desktop, in the light look.
TEST_F(DesktopRowTest, TheMarkedButtonFollowsTheCurrentDesktopOnTheScreen) {
  ASSERT_TRUE(SetUpDesktops({4, dlWindows11, 0}));
  Start();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForButtons(4));
  const COLORREF Marked = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF Face = GetSysColor(COLOR_BTNFACE);
  ASSERT_NE(Marked, Face);
  for (const int Current : {0, 2, 3, 1, 0}) {
    SCOPED_TRACE(Current);
    ASSERT_TRUE(WriteCurrentDesktop(dlWindows11, Current));
    EXPECT_TRUE(WaitUntil([&] { return ButtonFace(Bar.Window, Current) == Marked; }, 2000));
    for (int Place = 0; Place < 4; ++Place) {
      if (Place != Current) {
        EXPECT_EQ(ButtonFace(Bar.Window, Place), Face) << "button " << Place;
      }
    }
  }
}

TEST_F(DesktopRowTest, AClickOrTheDefaultActionGoesThereAndTheCurrentOneDoesNothing) {
  ASSERT_TRUE(SetUpDesktops({4, dlWindows11, 0}));
  const TExplorerStandIn Explorer(dlWindows11);
  ASSERT_TRUE(Explorer.Hooked());
  Start();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForButtons(4));
  ASSERT_TRUE(HoverUntilInFront(Bar.Window, ButtonX(2) - 6, 20));
  ClickAt(BarPoint(Bar.Window, ButtonX(2), 20));
  EXPECT_TRUE(WaitUntil([&] { return ReadCurrentDesktop(dlWindows11) == 2; })) << "the third button: desktop 3";
  ASSERT_TRUE(WaitForCurrent(2));
  PumpMessages(300);
  const int Shortcuts = Explorer.Shortcuts();
  Sleep(GetDoubleClickTime());
  ClickAt(BarPoint(Bar.Window, ButtonX(2), 20));
  PumpMessages(800);
  EXPECT_EQ(Explorer.Shortcuts(), Shortcuts) << "the current desktop's button sends nothing";

  ASSERT_EQ(Client->accDoDefaultAction(ChildId(4)), S_OK);
  EXPECT_TRUE(WaitUntil([&] { return ReadCurrentDesktop(dlWindows11) == 0; })) << "the first button's action";
  EXPECT_TRUE(WaitForCurrent(0));
}

// The current desktop's button is no way of its own: pressed while a way runs from there, the
// way goes on to where it was going. The action is pressed through the accessible tool bar, as
// a click would be, so the bar has it before the stand-in answers the way's first step.
TEST_F(DesktopRowTest, TheCurrentDesktopsButtonLeavesAWayUnderWayAlone) {
  ASSERT_TRUE(SetUpDesktops({4, dlWindows11, 0}));
  const TExplorerStandIn Explorer(dlWindows11, TExplorerStandIn::AnswerWhenTold);
  ASSERT_TRUE(Explorer.Hooked());
  Start();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForButtons(4));
  ASSERT_EQ(Client->accDoDefaultAction(ChildId(7)), S_OK) << "to the fourth desktop";
  ASSERT_TRUE(WaitUntil([&] { return Explorer.Waiting() == 1; })) << "the way's first step";
  ASSERT_EQ(Client->accDoDefaultAction(ChildId(4)), S_OK) << "the current desktop's button";
  // A call into the bar that it answers from its queue, after the action posted there.
  EXPECT_EQ(ReadName(Client.Get(), 4), L"Desktop 1");
  for (int Step = 1; Step <= 3; ++Step) {
    SCOPED_TRACE("step " + std::to_string(Step));
    ASSERT_TRUE(WaitUntil([&] { return Explorer.Waiting() == 1; })) << "the step's shortcut";
    Explorer.AnswerOne();
    EXPECT_TRUE(WaitUntil([&] { return ReadCurrentDesktop(dlWindows11) == Step; }));
  }
  EXPECT_TRUE(WaitForCurrent(3));
}

// A button's number is its desktop's, read from the screen: past the twelfth desktop the row
// starts later, and so do its numbers: the first button of fourteen, the last current, shows the
// 3 that the third button of four shows.
TEST_F(DesktopRowTest, EachButtonShowsItsDesktopsNumberAlsoWhenTheRowStartsPastTheFirst) {
  ASSERT_TRUE(SetUpDesktops({4, dlWindows11, 0}));
  Start();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForButtons(4));
  const auto Face = [&](int Place) {
    RECT Client{};
    GetClientRect(Bar.Window, &Client);
    const POINT From = BarPoint(Bar.Window, RowLeft + Place * ButtonWidth, 0);
    return ScreenPixels({From.x, From.y, From.x + ButtonWidth, From.y + Client.bottom});
  };
  std::vector<std::uint32_t> Two, Three;
  ASSERT_TRUE(WaitUntil([&] {
    Two = Face(1);
    Three = Face(2);
    return !Two.empty() && Two != Three;
  })) << "the second button's 2 and the third's 3";
  ASSERT_TRUE(SetUpDesktops({14, dlWindows11, 13}));
  ASSERT_TRUE(WaitForButtons(12));
  ASSERT_TRUE(WaitForCurrent(11));
  EXPECT_TRUE(WaitUntil([&] { return Face(0) == Three; })) << "desktop 3's number on the first button";
}

TEST_F(DesktopRowTest, NewDesktopAndCloseThisDesktopSendTheirShortcutsWhole) {
  ASSERT_TRUE(SetUpDesktops({4, dlWindows11, 1}));
  const TExplorerStandIn Explorer(dlWindows11);
  ASSERT_TRUE(Explorer.Hooked());
  KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  Start();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForButtons(4));
  const struct {
    const char* Name;
    BYTE Accelerator;
    DWORD Key;
    int Desktops;
    int Current;
  } Cases[] = {{"new", 'E', 'D', 5, 4}, {"close the fifth", 'D', VK_F4, 4, 3}, {"new again", 'E', 'D', 5, 4}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ASSERT_TRUE(BringToFront(Bar.Window));
    Recorder.Clear();
    ASSERT_TRUE(ChooseFromBarMenu(Bar, Case.Accelerator));
    ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
    EXPECT_TRUE(WaitUntil([&] { return ReadDesktopList().size() == static_cast<std::size_t>(Case.Desktops); }));
    EXPECT_EQ(ReadCurrentDesktop(dlWindows11), Case.Current);
    EXPECT_TRUE(WaitForButtons(Case.Desktops));
    EXPECT_TRUE(WaitForCurrent(Case.Current)) << "the new current one marked";
    PumpMessages(200);
    ExpectKeys(ShortcutKeys(Recorder.Events(), Case.Key),
               {{VK_LWIN, true},
                {VK_CONTROL, true},
                {Case.Key, true},
                {Case.Key, false},
                {VK_CONTROL, false},
                {VK_LWIN, false}},
               Case.Name);
  }
}

// The bar at the right edge stays there as the row grows and shrinks; elsewhere its left edge stays.
TEST_F(DesktopRowTest, ABarAtTheRightEdgeKeepsItWhileTheRowChanges) {
  Start();
  if (HasFatalFailure()) return;
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(Bar.Window, MONITOR_DEFAULTTONEAREST), &Monitor));
  RECT Rect{};
  GetWindowRect(Bar.Window, &Rect);
  // A move to within the snapping distance, as a drag ends there.
  const int Width = Rect.right - Rect.left;
  SetWindowPos(Bar.Window, nullptr, Monitor.rcWork.right - Width - 4, 300, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil([&] {
    GetWindowRect(Bar.Window, &Rect);
    return Rect.right == Monitor.rcWork.right;
  })) << "snapped to the edge";
  for (const int Count : {4, 12, 2}) {
    SCOPED_TRACE(Count);
    ASSERT_TRUE(SetUpDesktops({Count, dlWindows11, 0}));
    ASSERT_TRUE(WaitForButtons(Count));
    GetWindowRect(Bar.Window, &Rect);
    EXPECT_EQ(Rect.right, Monitor.rcWork.right);
  }
  SetWindowPos(Bar.Window, nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil([&] {
    GetWindowRect(Bar.Window, &Rect);
    return Rect.left == 300;
  }));
  ASSERT_TRUE(SetUpDesktops({6, dlWindows11, 0}));
  ASSERT_TRUE(WaitForButtons(6));
  GetWindowRect(Bar.Window, &Rect);
  EXPECT_EQ(Rect.left, 300) << "elsewhere the left edge stays";
  CloseBar(Bar);
  EXPECT_EQ(StoredPosition().value_or(POINT{}).x, 300) << "the stored position is the left edge";
}

// The option's value as the file holds it, and the layered alpha of the compact look.
TEST_F(DesktopRowTest, TheCompactAlphaComesFromTheFile) {
  const struct {
    const char* Name;
    std::string Value;
    BYTE Alpha;
  } Cases[] = {{"none", "<CompactAlpha Type=\"9\">255</CompactAlpha>", 255},
               {"light", "<CompactAlpha Type=\"9\">192</CompactAlpha>", 192},
               {"half", "<CompactAlpha Type=\"9\">128</CompactAlpha>", 128},
               {"strong", "<CompactAlpha Type=\"9\">64</CompactAlpha>", 64},
               {"missing", "", 128},
               {"another value", "<CompactAlpha Type=\"9\">77</CompactAlpha>", 128}};
  std::optional<TestProcess> Other;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Start(Case.Value);
    if (HasFatalFailure()) return;
    HWND OtherWindow = StartOtherProgram(Other, L"Other program");
    ASSERT_NE(OtherWindow, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); }));
    BYTE Alpha = 0;
    DWORD Flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(Bar.Window, nullptr, &Alpha, &Flags));
    EXPECT_EQ(Alpha, Case.Alpha);
    CloseBar(Bar);
    Other.reset();
  }
}

// Chosen from the submenu: the file holds the value and the compact bar shows it at once.
TEST_F(DesktopRowTest, TheTransparencyChosenFromTheMenuIsSavedAndShown) {
  Start("");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(BringToFront(Bar.Window));
  ASSERT_TRUE(OpenBarMenu(Bar));
  TapKey('T');
  TapKey('S');
  ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
  EXPECT_TRUE(WaitUntil([] { return StoredAlpha() == 64; }));
  std::optional<TestProcess> Other;
  ASSERT_NE(StartOtherProgram(Other, L"Other program"), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); }));
  BYTE Alpha = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(Bar.Window, nullptr, &Alpha, nullptr));
  EXPECT_EQ(Alpha, 64);
}

}  // namespace
