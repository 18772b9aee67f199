// With two monitors, only a full-screen program on the bar's own monitor hides it.
#include "BarMenuDriver.h"

#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace BarTest;
using namespace TestSupport;

namespace {

// Callback for EnumDisplayMonitors. It skips the primary monitor and any monitor whose info cannot
// be read; returning TRUE keeps the enumeration going. It writes the first other monitor's
// rectangle into the optional that Param points to, then returns FALSE to stop.
BOOL CALLBACK KeepSecondary(HMONITOR Monitor, HDC, LPRECT, LPARAM Param) noexcept {
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  if (!GetMonitorInfoW(Monitor, &Info) || (Info.dwFlags & MONITORINFOF_PRIMARY)) return TRUE;
  *reinterpret_cast<std::optional<RECT>*>(Param) = Info.rcMonitor;
  return FALSE;
}

// Builds the cover window's shape as "popup left top width height". For example, a monitor {1920,
// 0, 3200, 1024} gives "popup 1920 0 1280 1024".
std::wstring CoverOf(const RECT& Monitor) {
  return L"popup " + std::to_wstring(Monitor.left) + L" " + std::to_wstring(Monitor.top) + L" " +
         std::to_wstring(Monitor.right - Monitor.left) + L" " + std::to_wstring(Monitor.bottom - Monitor.top);
}

// Settings file that puts the bar's window at Left, Top.
std::string PositionFile(LONG Left, LONG Top) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><Window><Left Type=\"9\">" + std::to_string(Left) +
         "</Left><Top Type=\"9\">" + std::to_string(Top) + "</Top></Window></root>\n";
}

class FullScreenTwoMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::optional<RECT> Found;
    EnumDisplayMonitors(nullptr, nullptr, KeepSecondary, reinterpret_cast<LPARAM>(&Found));
    // Found stays empty when every monitor is the primary or unreadable, so the test cannot place
    // anything on a second one.
    if (!Found) GTEST_SKIP() << "the display shows one monitor";
    Secondary = *Found;
    // The primary monitor is taken to start at the origin, with the primary screen's width and
    // height.
    Primary = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // Puts the pointer on the primary monitor, near its bottom edge, before any case starts.
    MovePointerTo({Primary.right / 2, Primary.bottom - 100});
  }
  void TearDown() override {
    // A failed ASSERT inside a case returns with Cover and Bar still set, so this cleanup also
    // ends what that case started.
    if (Cover) Cover->Terminate();
    CloseBar(Bar);
    ResetMakerDataFolder();
  }
  RECT Primary{};
  RECT Secondary{};
  TBar Bar;
  std::optional<TestProcess> Cover;
};

TEST_F(FullScreenTwoMonitorTest, OnlyAFullScreenWindowOnTheBarsMonitorHidesIt) {
  const struct {
    const char* Name;
    bool BarOnSecondary;
    bool CoverOnSecondary;
    bool Hides;
  } Cases[] = {{"bar on the primary, program on the second", false, true, false},
               {"bar on the second, program on the primary", true, false, false},
               {"bar and program on the second", true, true, true}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const RECT& BarMonitor = Case.BarOnSecondary ? Secondary : Primary;
    // The bar starts 200 pixels in from the chosen monitor's top-left corner, so it opens on that
    // monitor.
    PrepareSettingsFile(PositionFile(BarMonitor.left + 200, BarMonitor.top + 200));
    Bar = StartBarOnCurrentProfile();
    ASSERT_NE(Bar.Window, nullptr);
    const HWND CoverWindow =
        StartCoverWindow(Cover, L"Full-screen program", CoverOf(Case.CoverOnSecondary ? Secondary : Primary));
    ASSERT_NE(CoverWindow, nullptr);
    // WaitUntil reports whether the bar went hidden within 1500 ms. In cases where the bar should
    // stay, this waits the full time and must come back false.
    EXPECT_EQ(WaitUntil([&] { return !IsWindowVisible(Bar.Window); }, 1500), Case.Hides);
    // The cover goes first so it cannot affect the next case. The bar is then closed, must exit
    // with code 0, and is cleared for the next case's start.
    Cover->Terminate();
    Cover.reset();
    PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
    EXPECT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0));
    Bar = {};
  }
}

}  // namespace
