// Morvane with two monitors, from outside: a bar on every monitor while the option is on, and
// bars that follow a monitor that goes and comes back. Wine sends no WM_DISPLAYCHANGE, so a test
// changes the monitors with xrandr, waits until Wine lists them as asked, then sends the bars
// what Windows would.
#include "BarMenuDriver.h"

#include "settings/XMLIniFiles.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/MonitorHotplug.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

RECT WindowRect(HWND Wnd) {
  RECT Rect{};
  GetWindowRect(Wnd, &Rect);
  return Rect;
}

// Where the bar's top is in its full look, whichever look it has.
LONG FullLookTop(HWND Bar) { return WindowRect(Bar).top - (IsFull(Bar) ? 0 : CaptionHeight(Bar)); }

bool Inside(const RECT& Inner, const RECT& Outer) {
  return Inner.left >= Outer.left && Inner.top >= Outer.top && Inner.right <= Outer.right &&
         Inner.bottom <= Outer.bottom;
}

// A settings file with the main window's Left and Top and BarOnEveryMonitor, where -1 means on and
// 0 off.
std::string SettingsWith(LONG Left, LONG Top, bool OnEveryMonitor) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><Window><Left Type=\"9\">" + std::to_string(Left) +
         "</Left><Top Type=\"9\">" + std::to_string(Top) + "</Top></Window><Options><BarOnEveryMonitor Type=\"2\">" +
         (OnEveryMonitor ? "-1" : "0") + "</BarOnEveryMonitor></Options></root>\n";
}

// The places kept for the other monitors' bars: the Left and Top of each section under Monitors.
std::vector<POINT> StoredMonitorPlaces() {
  std::vector<POINT> Places;
  TXMLIniFile Ini(SettingsFilePath());
  // No Monitors node gives an empty list.
  if (!Ini.OpenNode(L"/Monitors", false)) return Places;
  std::vector<std::wstring> Keys;
  Ini.GetNodeNames(Keys);
  for (const std::wstring& Key : Keys) {
    Ini.OpenNode(L"/Monitors/" + Key, false);
    // A missing Left or Top comes back as INT32_MIN, which no expected place matches.
    Places.push_back({Ini.ReadInteger(L"Left", INT32_MIN), Ini.ReadInteger(L"Top", INT32_MIN)});
  }
  return Places;
}

// The ASSERT leaves only this helper, so a missing place skips the two comparisons but not the
// rest of the calling test.
void ExpectStored(LONG Left, LONG Top) {
  const std::optional<POINT> Stored = StoredPosition();
  ASSERT_TRUE(Stored.has_value());
  EXPECT_EQ(Stored->x, Left);
  EXPECT_EQ(Stored->y, Top);
}

// Needs two monitors; a monitor a test took away is added back in TearDown, Cover is a full-screen
// window, and Bar is the bar on the primary monitor.
class MonitorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipped, not failed, on a display with one monitor.
    if (MonitorRects().size() < 2) GTEST_SKIP() << "the display shows one monitor";
    MovePointerTo({960, 900});
  }
  void TearDown() override {
    if (Cover) Cover->Terminate();
    CloseBar(Bar);
    if (Removed) AddSecondMonitor();
    ResetMakerDataFolder();
  }
  // Starts on a file with the first bar there and waits for the bars the option gives.
  void Start(LONG Left, LONG Top, bool OnEveryMonitor, std::size_t Bars) {
    PrepareSettingsFile(SettingsWith(Left, Top, OnEveryMonitor));
    Again(Bars);
  }
  // Starts the bar and waits for exactly Bars visible bar windows of its process; with two,
  // Bar.Window becomes the one inside Primary.
  void Again(std::size_t Bars) {
    Bar = StartBarOnCurrentProfile();
    ASSERT_NE(Bar.Window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return VisibleBars(Bar.Process->Id()).size() == Bars; })) << Bars << " bars";
    // Either bar has the title; the first is the one the settings put on the primary monitor.
    for (HWND Wnd : VisibleBars(Bar.Process->Id()))
      if (Bars == 1 || Inside(WindowRect(Wnd), Primary)) Bar.Window = Wnd;
  }
  std::vector<HWND> Bars() const { return VisibleBars(Bar.Process->Id()); }
  // The first visible bar other than Bar.Window, or null when only one is shown.
  HWND SecondBar() const {
    for (HWND Wnd : Bars())
      if (Wnd != Bar.Window) return Wnd;
    return nullptr;
  }
  // Removed is set only once the monitor is gone, so TearDown adds it back exactly when this
  // succeeded; the bars are then told of the change by hand.
  void RemoveMonitor() {
    ASSERT_TRUE(CanChangeMonitors()) << "xrandr cannot switch the second monitor";
    ASSERT_TRUE(RemoveSecondMonitor());
    Removed = true;
    TellDisplayChange(Bar.Process->Id());
  }
  void AddMonitor() {
    ASSERT_TRUE(AddSecondMonitor());
    Removed = false;
    TellDisplayChange(Bar.Process->Id());
  }
  // Drags a bar by its caption, in the full look it takes as it comes to the front.
  void DragBar(HWND Wnd, int DX, int DY) {
    // Hovering at client 90,20 brings the bar in front in its full look, so its caption is there
    // to grab.
    ASSERT_TRUE(HoverUntilInFront(Wnd, 90, 20));
    const RECT Start = WindowRect(Wnd);
    // 60 pixels in from the left, halfway down the caption: a window at (200,300) with a caption
    // 30 high gives (260,315).
    const POINT Grip = {Start.left + 60, Start.top + CaptionHeight(Wnd) / 2};
    DragPointer(Grip, {Grip.x + DX, Grip.y + DY});
    ASSERT_TRUE(WaitUntil([&] { return WindowRect(Wnd).left == Start.left + DX; }));
  }
  static const RECT Primary;
  TBar Bar;
  std::optional<TestProcess> Cover;
  bool Removed = false;
};

// Primary is taken as a 1920x1080 monitor at the origin; bars are judged against this rectangle.
const RECT MonitorsTest::Primary = {0, 0, 1920, 1080};

TEST_F(MonitorsTest, TheOptionOnGivesEachMonitorABarAtTheFirstsPlaceOnItsOwnAndItsArrowsWork) {
  Start(200, 300, true, 2);
  const HWND Second = SecondBar();
  ASSERT_NE(Second, nullptr);
  // The first bar is the active window, the second is not.
  ASSERT_TRUE(WaitUntil([&] { return IsFull(Bar.Window) && IsCompact(Second); }));
  const RECT First = WindowRect(Bar.Window), Other = WindowRect(Second);
  EXPECT_TRUE(Inside(First, Primary));
  EXPECT_TRUE(Inside(Other, HotplugMonitor));
  // The second bar keeps the first's offset from its monitor's corner: with the first at
  // (200,300), it sits 200 from HotplugMonitor's left and its full-look top 300 below its top.
  EXPECT_EQ(Other.left - HotplugMonitor.left, First.left) << "as far from the left edge";
  EXPECT_EQ(FullLookTop(Second) - HotplugMonitor.top, First.top) << "as far from the top edge";
  wchar_t Title[32] = {};
  GetWindowTextW(Second, Title, 32);
  EXPECT_STREQ(Title, L"Morvane");

  KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  ASSERT_TRUE(HoverUntilInFront(Second, 90, 20));
  EXPECT_TRUE(WaitUntil([&] { return IsFull(Second) && IsCompact(Bar.Window); })) << "the looks change places";
  // Client point 96,20 is the right arrow; the click must send the keys of NextDesktop.
  ClickAt(BarPoint(Second, 96, 20));
  ASSERT_TRUE(Recorder.WaitForEvents(NextDesktop.size(), 5000));
  // Extra pumping lets any further keys arrive, so ExpectKeys sees the whole sequence and nothing
  // more.
  PumpMessages(300);
  ExpectKeys(Recorder.Events(), NextDesktop, "the second bar's right arrow");
}

TEST_F(MonitorsTest, AFullScreenProgramOnTheSecondMonitorHidesItsBarAlone) {
  Start(200, 300, true, 2);
  const HWND Second = SecondBar();
  ASSERT_NE(Second, nullptr);
  // The popup covers 1280x1024 from x 1920, the second monitor, so only that monitor's bar hides.
  ASSERT_NE(StartCoverWindow(Cover, L"Full-screen program", L"popup 1920 0 1280 1024"), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(Second); })) << "the second bar hides";
  EXPECT_TRUE(IsWindowVisible(Bar.Window)) << "the first stays";
  Cover->Terminate();
  Cover.reset();
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(Second); })) << "and comes back";
}

TEST_F(MonitorsTest, TheSecondBarMovedIsWhereItWasAtTheNextStartAndWindowKeepsTheFirsts) {
  Start(200, 300, true, 2);
  DragBar(SecondBar(), 150, 100);
  const RECT Moved = WindowRect(SecondBar());
  ASSERT_TRUE(IsFull(SecondBar()));
  // Closing writes the places: Window keeps the first bar's 200,300, and the moved second bar's is
  // the one section under Monitors.
  CloseBar(Bar);
  ExpectStored(200, 300);
  const std::vector<POINT> Kept = StoredMonitorPlaces();
  ASSERT_EQ(Kept.size(), 1u);
  EXPECT_EQ(Kept[0].x, Moved.left);
  EXPECT_EQ(Kept[0].y, Moved.top);

  Again(2);
  ASSERT_TRUE(WaitUntil([&] { return IsFull(Bar.Window) && IsCompact(SecondBar()); }));
  EXPECT_EQ(WindowRect(Bar.Window).left, 200);
  EXPECT_EQ(WindowRect(Bar.Window).top, 300);
  EXPECT_EQ(WindowRect(SecondBar()).left, Moved.left);
  // The second bar restarts compact, so its top is compared in full-look terms through
  // FullLookTop.
  EXPECT_EQ(FullLookTop(SecondBar()), Moved.top);
}

TEST_F(MonitorsTest, TheOptionTurnedOffLeavesOneBarAtOnce) {
  Start(200, 300, true, 2);
  // V toggles BarOnEveryMonitor; the same key twice turns it off and then on.
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'V'));
  EXPECT_TRUE(WaitUntil([&] { return Bars().size() == 1; }));
  EXPECT_EQ(StoredOption(L"BarOnEveryMonitor"), std::optional<bool>(false));
  ASSERT_TRUE(ChooseFromBarMenu(Bar, 'V'));
  EXPECT_TRUE(WaitUntil([&] { return Bars().size() == 2; })) << "and on again, two";
}

TEST_F(MonitorsTest, TheOneBarOnAMonitorThatGoesStandsOnTheOtherAndGoesBackWithIt) {
  // x 2300 lies past Primary's right edge, on the second monitor, with a single bar.
  Start(2300, 400, false, 1);
  const RECT Home = WindowRect(Bar.Window);
  RemoveMonitor();
  ASSERT_TRUE(WaitUntil([&] { return Inside(WindowRect(Bar.Window), Primary); })) << "on the remaining monitor";
  EXPECT_TRUE(IsWindowVisible(Bar.Window));
  EXPECT_FALSE(IsIconic(Bar.Window));
  AddMonitor();
  EXPECT_TRUE(WaitUntil([&] {
    const RECT Now = WindowRect(Bar.Window);
    return EqualRect(&Home, &Now) != FALSE;
  })) << "back home";
}

TEST_F(MonitorsTest, ABarMovedWhileItsMonitorIsAwayStaysWhereTheUserPutIt) {
  Start(2300, 400, false, 1);
  RemoveMonitor();
  ASSERT_TRUE(WaitUntil([&] { return Inside(WindowRect(Bar.Window), Primary); }));
  DragBar(Bar.Window, -200, 100);
  const RECT Put = WindowRect(Bar.Window);
  AddMonitor();
  // Time for any move the returning monitor could cause; the bar must not jump back home.
  PumpMessages(500);
  const RECT Now = WindowRect(Bar.Window);
  EXPECT_TRUE(EqualRect(&Put, &Now));
}

TEST_F(MonitorsTest, ABarClosedWhileItsMonitorIsAwaySavesItsHome) {
  Start(2300, 400, false, 1);
  RemoveMonitor();
  ASSERT_TRUE(WaitUntil([&] { return Inside(WindowRect(Bar.Window), Primary); }));
  CloseBar(Bar);
  // The stored place is the home on the removed monitor, not where the bar stands on the primary.
  ExpectStored(2300, 400);
}

TEST_F(MonitorsTest, WithTheOptionOnTheSecondBarGoesAndComesWithItsMonitor) {
  Start(200, 300, true, 2);
  const RECT Before = WindowRect(SecondBar());
  RemoveMonitor();
  EXPECT_TRUE(WaitUntil([&] { return Bars().size() == 1; })) << "the monitor takes its bar away";
  EXPECT_TRUE(Inside(WindowRect(Bar.Window), Primary));
  AddMonitor();
  ASSERT_TRUE(WaitUntil([&] { return Bars().size() == 2; })) << "and brings it back";
  ASSERT_TRUE(WaitUntil([&] { return IsCompact(SecondBar()); }));
  // Only the left edge is compared, since a compact bar's top differs from its full look.
  EXPECT_EQ(WindowRect(SecondBar()).left, Before.left);
}

TEST_F(MonitorsTest, ABarWhoseMonitorGoesWhileItsMenuIsOpenGoesOnceTheMenuIsClosed) {
  Start(200, 300, true, 2);
  const HWND First = Bar.Window;
  // OpenBarMenu acts on Bar.Window, so it points at the second bar for the call and is set back
  // before the assert can end the test.
  Bar.Window = SecondBar();
  const bool Opened = OpenBarMenu(Bar);
  Bar.Window = First;
  ASSERT_TRUE(Opened);
  RemoveMonitor();
  // Half a second in which the removed monitor's bar must stay while its menu is open.
  PumpMessages(500);
  EXPECT_EQ(Bars().size(), 2u) << "the bar with the open menu waits";
  TapKey(VK_ESCAPE);
  ASSERT_TRUE(WaitForMenuGone(Bar.Process->Id()));
  EXPECT_TRUE(WaitUntil([&] { return Bars().size() == 1; })) << "then it goes";
  EXPECT_TRUE(Bar.Process->IsRunning());
}

}  // namespace
