// After many look switches, hovers, tips and clicks the bar holds no more than after a warm-up.
#include "BarMenuDriver.h"
#include "BarProcess.h"

#include "BarMenuDriver.h"

#include "tests/support/AccessibleReader.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/MonitorHotplug.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolTipProbe.h"
#include "tests/support/WineTray.h"
#include "ui/NumberIcon.h"

#include <psapi.h>
#include <winternl.h>

#include <vector>

#include <gtest/gtest.h>

using namespace BarTest;

namespace {

struct TUsage {
  DWORD Handles = 0;
  SIZE_T PrivateBytes = 0;
  DWORD GdiObjects = 0;
  DWORD UserObjects = 0;
};

// Wine answers GetProcessHandleCount and GetProcessMemoryInfo only for the calling process;
// the system's process list carries both for every process. There Wine counts handles by the
// size of the handle table, which grows in blocks, so a leak shows once it fills a block: one
// handle per switch does at once. Its page-file usage is the process's private memory.
void ReadFromProcessList(DWORD ProcessId, TUsage& Usage) {
  using QueryFunction = NTSTATUS(NTAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);
  const auto Query = reinterpret_cast<QueryFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (!Query) return;
  std::vector<BYTE> Buffer(1 << 20);
  ULONG Needed = 0;
  if (Query(SystemProcessInformation, Buffer.data(), static_cast<ULONG>(Buffer.size()), &Needed) < 0) return;
  for (size_t Offset = 0;;) {
    const auto* Entry = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(Buffer.data() + Offset);
    if (reinterpret_cast<ULONG_PTR>(Entry->UniqueProcessId) == ProcessId) {
      if (!Usage.Handles) Usage.Handles = Entry->HandleCount;
      if (!Usage.PrivateBytes)
        Usage.PrivateBytes =
            Entry->PrivatePageCount ? Entry->PrivatePageCount : Entry->VirtualMemoryCounters.PagefileUsage;
      return;
    }
    if (!Entry->NextEntryOffset) return;
    Offset += Entry->NextEntryOffset;
  }
}

TUsage ReadUsage(HANDLE Process) {
  TUsage Usage;
  GetProcessHandleCount(Process, &Usage.Handles);
  PROCESS_MEMORY_COUNTERS_EX Memory{};
  Memory.cb = sizeof(Memory);
  if (GetProcessMemoryInfo(Process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&Memory), sizeof(Memory)))
    Usage.PrivateBytes = Memory.PrivateUsage;
  if (!Usage.Handles || !Usage.PrivateBytes) ReadFromProcessList(GetProcessId(Process), Usage);
  Usage.GdiObjects = GetGuiResources(Process, GR_GDIOBJECTS);
  Usage.UserObjects = GetGuiResources(Process, GR_USEROBJECTS);
  return Usage;
}

// A pointer move without the pause the test support makes after each one.
// Wine counts no GDI or USER objects of another process (it answers 0); Windows does.
void ExpectNoMoreObjects(const TUsage& Before, const TUsage& After) {
  if (Before.GdiObjects) {
    EXPECT_LE(After.GdiObjects, Before.GdiObjects);
  }
  if (Before.UserObjects) {
    EXPECT_LE(After.UserObjects, Before.UserObjects);
  }
}

void NudgePointer(POINT To) {
  SetCursorPos(To.x, To.y);
  INPUT Input{};
  Input.type = INPUT_MOUSE;
  Input.mi.dwFlags = MOUSEEVENTF_MOVE;  // a zero relative move reports the new place
  SendInput(1, &Input, sizeof(Input));
}

class LeakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSupport::MovePointerTo({1000, 900});
    Bar = StartBar();
    ASSERT_NE(Bar.Window, nullptr);
    OtherWindow = StartOtherProgram(Other, L"Other program");
    ASSERT_NE(OtherWindow, nullptr);
    SetWindowPos(Bar.Window, nullptr, 900, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void TearDown() override { CloseBar(Bar); }
  // One round: another program takes the front (compact), then a hover brings the bar back
  // (full), then the pointer moves on over the bar: two look switches and two hovers.
  void SwitchRound(int Round) {
    TestSupport::MovePointerTo({1000, 900});
    ASSERT_TRUE(BringToFront(OtherWindow)) << "round " << Round;
    ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); })) << "round " << Round;
    // Wine now and then refuses a foreground change; a user would just move a little more.
    bool Full = false;
    for (int Nudge = 0; Nudge < 5 && !Full; ++Nudge) {
      NudgePointer(BarPoint(Bar.Window, 20 + Round % 30, 20 + Nudge));
      Full = WaitUntil([&] { return IsFull(Bar.Window); }, 1000);
    }
    ASSERT_TRUE(Full) << "round " << Round;
    NudgePointer(BarPoint(Bar.Window, 150 + Round % 30, 20));
    TestSupport::PumpMessages(5);
  }
  // The pointer rests on a button until its tip shows, then leaves the bar.
  void ShowTip(int Round) {
    const int ButtonX[] = {32, 96, 162};
    const int X = ButtonX[Round % 3];
    TestSupport::MovePointerTo(BarPoint(Bar.Window, X - 3, 20));
    TestSupport::MovePointerTo(BarPoint(Bar.Window, X, 20));
    ASSERT_TRUE(WaitUntil([&] { return TestSupport::FindVisibleToolTip(Bar.Window) != nullptr; })) << "round " << Round;
    TestSupport::MovePointerTo({1000, 900});
    ASSERT_TRUE(WaitUntil([&] { return !TestSupport::FindVisibleToolTip(Bar.Window); })) << "round " << Round;
  }
  void ClickArrows(int Clicks) {
    for (int I = 0; I < Clicks; ++I) {
      TestSupport::ClickAt(BarPoint(Bar.Window, I % 2 ? 96 : 32, 20));
      TestSupport::PumpMessages(600);
      Sleep(GetDoubleClickTime());
    }
  }
  TBar Bar;
  std::optional<TestSupport::TestProcess> Other;
  HWND OtherWindow = nullptr;
};

TEST_F(LeakTest, ThousandsOfSwitchesHoversAndClicksLeaveNothingBehind) {
  const int Rounds = 500;   // 1,000 look switches and 1,000 hovers
  const int TipEvery = 10;  // and 50 tips shown
  for (int Round = 0; Round < 20; ++Round) SwitchRound(Round);
  for (int Round = 0; Round < 3; ++Round) ShowTip(Round);
  ClickArrows(2);
  const TUsage Before = ReadUsage(Bar.Process->Handle());
  ASSERT_GT(Before.Handles, 0u);
  ASSERT_GT(Before.PrivateBytes, 0u);

  for (int Round = 0; Round < Rounds; ++Round) {
    SwitchRound(Round);
    if (Round % TipEvery == 0) ShowTip(Round / TipEvery);
    if (HasFatalFailure()) return;
  }
  ClickArrows(20);
  TestSupport::PumpMessages(500);
  const TUsage After = ReadUsage(Bar.Process->Handle());

  EXPECT_LE(After.Handles, Before.Handles);
  RECT Client{};
  GetClientRect(Bar.Window, &Client);
  const SIZE_T BitmapBytes = static_cast<SIZE_T>(Client.right) * Client.bottom * 4;
  const SIZE_T Allowed = BitmapBytes * (2 * Rounds) / 100;
  EXPECT_LT(After.PrivateBytes, Before.PrivateBytes + Allowed)
      << "grew by " << (After.PrivateBytes - Before.PrivateBytes) << " bytes";
  ExpectNoMoreObjects(Before, After);
  RecordProperty("HandlesBefore", static_cast<int>(Before.Handles));
  RecordProperty("HandlesAfter", static_cast<int>(After.Handles));
  RecordProperty("PrivateBytesGrowth", static_cast<int>(After.PrivateBytes - Before.PrivateBytes));
}

// Each change of the current desktop makes a picture for the notification icon; the one before
// must go once the new one is in place.
TEST(TrayIconLeakTest, ThousandsOfDesktopChangesWithTheIconOnLeaveNothingBehind) {
  constexpr int Desktops = 9;
  ASSERT_TRUE(TestSupport::SetUpDesktops({Desktops, TestSupport::dlWindows11, 0}));
  // A light taskbar, so the number is black on Wine's light tray.
  const wchar_t Personalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  const DWORD Light = 1;
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Personalize, L"SystemUsesLightTheme", REG_DWORD, &Light, sizeof(Light)),
            ERROR_SUCCESS);
  PrepareSettingsFile(OptionsFile("<TrayNumber Type=\"2\">-1</TrayNumber><ShowBar Type=\"2\">0</ShowBar>"));
  TBar Bar;
  Bar.Process = TestSupport::TestProcess::Start(MorvaneExe());
  ASSERT_TRUE(Bar.Process);
  ASSERT_TRUE(WaitUntil([&] { return (Bar.Window = FindBarWindow(Bar.Process->Id())) != nullptr; }));
  ASSERT_TRUE(WaitUntil([] { return !TestSupport::WineTrayPixels().empty(); }));
  // One change, then the tray until it shows the new number; every change is drawn, none merged.
  std::vector<std::vector<std::uint32_t>> Numbers;
  const int Size = GetSystemMetrics(SM_CXSMICON);
  for (int Number = 1; Number <= Desktops; ++Number)
    Numbers.push_back(Ui::NumberIconPixels(Number, Size, RGB(0, 0, 0)));
  int Change = 0;
  const auto ChangeDesktop = [&] {
    ++Change;
    ASSERT_TRUE(TestSupport::WriteCurrentDesktop(TestSupport::dlWindows11, Change % Desktops));
    ASSERT_TRUE(
        WaitUntil([&] { return TestSupport::FindInWineTray(Numbers[Change % Desktops], Size).has_value(); }, 3000))
        << "change " << Change;
  };
  for (int I = 0; I < 100; ++I) ChangeDesktop();
  TestSupport::PumpMessages(500);
  const TUsage Before = ReadUsage(Bar.Process->Handle());
  ASSERT_GT(Before.Handles, 0u);
  ASSERT_GT(Before.PrivateBytes, 0u);
  const int Changes = 2000;
  for (int I = 0; I < Changes && !::testing::Test::HasFatalFailure(); ++I) ChangeDesktop();
  TestSupport::PumpMessages(500);
  const TUsage After = ReadUsage(Bar.Process->Handle());
  CloseBar(Bar);
  TestSupport::ClearDesktops();
  TestSupport::ResetMakerDataFolder();
  RegDeleteKeyValueW(HKEY_CURRENT_USER, Personalize, L"SystemUsesLightTheme");

  EXPECT_LE(After.Handles, Before.Handles);
  // A picture left behind is two bitmaps of the icon's size and more: a tenth of one each time
  // already passes the allowance.
  const SIZE_T PictureBytes = static_cast<SIZE_T>(GetSystemMetrics(SM_CXSMICON)) * GetSystemMetrics(SM_CYSMICON) * 5;
  EXPECT_LT(After.PrivateBytes, Before.PrivateBytes + PictureBytes * Changes / 10)
      << "private bytes grew by " << (After.PrivateBytes - Before.PrivateBytes);
  RecordProperty("PrivateBytesGrowth", static_cast<int>(After.PrivateBytes - Before.PrivateBytes));
}

// Desktops made, closed and switched while the row is on: buttons come and go, each with its
// tooltip and its accessible child, and their numbers and marks are painted anew each time.
TEST(DesktopRowLeakTest, ThousandsOfDesktopChangesWithTheRowLeaveNothingBehind) {
  const Win::ComInit Com;
  TestSupport::MovePointerTo({1000, 900});
  PrepareSettingsFile(OptionsFile("<DesktopButtons Type=\"2\">-1</DesktopButtons>"));
  TBar Bar = StartBarOnCurrentProfile();
  ASSERT_NE(Bar.Window, nullptr);
  const Win::com_ptr<IAccessible> Client = TestSupport::AccessibleOf(Bar.Window, OBJID_CLIENT);
  ASSERT_TRUE(Client);
  // Each round another count, so the accessible value tells when the bar has seen it.
  const auto Change = [&](int Round) {
    const int Count = 1 + Round % 14;
    const int Current = (Round * 5) % Count;
    ASSERT_TRUE(TestSupport::SetUpDesktops({Count, TestSupport::dlWindows11, Current, {{Round % Count, L"Mail"}}}));
    const std::wstring Line = L"Desktop " + std::to_wstring(Current + 1) + L" of " + std::to_wstring(Count) +
                              (Round % Count == Current ? L": Mail" : L"");
    ASSERT_TRUE(WaitUntil([&] { return TestSupport::ReadValue(Client.Get(), CHILDID_SELF) == Line; }))
        << "round " << Round;
  };
  for (int Round = 0; Round < 50; ++Round) Change(Round);
  const TUsage Before = ReadUsage(Bar.Process->Handle());
  ASSERT_GT(Before.Handles, 0u);
  for (int Round = 0; Round < 1000; ++Round) {
    Change(Round);
    if (::testing::Test::HasFatalFailure()) break;
  }
  TestSupport::PumpMessages(500);
  const TUsage After = ReadUsage(Bar.Process->Handle());
  TestSupport::ClearDesktops();
  CloseBar(Bar);
  EXPECT_LE(After.Handles, Before.Handles);
  EXPECT_LT(After.PrivateBytes, Before.PrivateBytes + 1024 * 1024)
      << "grew by " << (After.PrivateBytes - Before.PrivateBytes) << " bytes";
  ExpectNoMoreObjects(Before, After);
  RecordProperty("RowPrivateBytesGrowth", static_cast<int>(After.PrivateBytes - Before.PrivateBytes));
}

// Run on the display whose second monitor comes and goes (scripts/two-monitors.sh): each change
// takes a bar away and makes it again, and the icon is drawn anew.
TEST(MonitorsLeakTest, ManyChangesOfTheMonitorsWithTwoBarsLeaveNothingBehind) {
  if (TestSupport::MonitorRects().size() < 2 || !TestSupport::CanChangeMonitors())
    GTEST_SKIP() << "the display cannot switch a second monitor";
  TestSupport::MovePointerTo({960, 900});
  PrepareSettingsFile(
      OptionsFile("<BarOnEveryMonitor Type=\"2\">-1</BarOnEveryMonitor><TrayNumber Type=\"2\">-1</TrayNumber>"));
  TBar Bar = StartBarOnCurrentProfile();
  ASSERT_NE(Bar.Window, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return VisibleBars(Bar.Process->Id()).size() == 2; }));
  bool SecondShown = true;
  const auto Change = [&](int Round) {
    SecondShown = !SecondShown;
    ASSERT_TRUE(SecondShown ? TestSupport::AddSecondMonitor() : TestSupport::RemoveSecondMonitor())
        << "round " << Round;
    TellDisplayChange(Bar.Process->Id());
    ASSERT_TRUE(WaitUntil([&] { return VisibleBars(Bar.Process->Id()).size() == (SecondShown ? 2u : 1u); }))
        << "round " << Round;
  };
  for (int Round = 0; Round < 4; ++Round) Change(Round);
  TestSupport::PumpMessages(500);
  const TUsage Before = ReadUsage(Bar.Process->Handle());
  const std::size_t Windows = TestSupport::TopLevelWindowsOf(Bar.Process->Id()).size();
  for (int Round = 0; Round < 40 && !::testing::Test::HasFatalFailure(); ++Round) Change(Round);
  // A change that changes nothing, as a work area's is told several times over.
  for (int Round = 0; Round < 500; ++Round) TellDisplayChange(Bar.Process->Id());
  TestSupport::PumpMessages(500);
  const TUsage After = ReadUsage(Bar.Process->Handle());
  const std::size_t WindowsAfter = TestSupport::TopLevelWindowsOf(Bar.Process->Id()).size();
  if (!SecondShown) TestSupport::AddSecondMonitor();
  CloseBar(Bar);
  TestSupport::ResetMakerDataFolder();
  EXPECT_LE(After.Handles, Before.Handles);
  EXPECT_LT(After.PrivateBytes, Before.PrivateBytes + 1024 * 1024)
      << "grew by " << (After.PrivateBytes - Before.PrivateBytes) << " bytes";
  ExpectNoMoreObjects(Before, After);
  EXPECT_EQ(WindowsAfter, Windows) << "every bar taken away went with its windows";
}

}  // namespace
