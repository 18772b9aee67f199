// The DPI a form scales with, on systems with and without the per-monitor calls.
#include "ui/Dpi.h"

#include <gtest/gtest.h>

namespace {

// The screen's LOGPIXELSY, the DPI that the fallback is expected to report for any window.
UINT ScreenDpi() {
  const Win::WindowDC Screen(nullptr);
  return static_cast<UINT>(GetDeviceCaps(Screen.Get(), LOGPIXELSY));
}

TEST(DpiCallsTest, TheRunningSystemOffersThePerMonitorCalls) {
  const Ui::TDpiCalls& Calls = Ui::SystemDpiCalls();
  ASSERT_NE(Calls.GetDpiForWindow, nullptr);
  ASSERT_NE(Calls.GetSystemMetricsForDpi, nullptr);
  ASSERT_NE(Calls.AdjustWindowRectExForDpi, nullptr);
  // The caption heights at 144 and 96 must differ, which shows that the metrics really follow the
  // DPI passed in.
  EXPECT_EQ(Ui::SystemMetricForDpi(SM_CYCAPTION, 144), GetSystemMetricsForDpi(SM_CYCAPTION, 144));
  EXPECT_NE(Ui::SystemMetricForDpi(SM_CYCAPTION, 144), Ui::SystemMetricForDpi(SM_CYCAPTION, 96));
}

// As on the first Windows 10 releases: user32 without the calls.
TEST(DpiCallsTest, WithoutThemTheSystemDpiAndTheSystemMetricsServe) {
  // kernel32 exports none of the per-monitor calls, so the lookup leaves all three null.
  const Ui::TDpiCalls Missing = Ui::LookUpDpiCalls(GetModuleHandleW(L"kernel32.dll"));
  ASSERT_EQ(Missing.GetDpiForWindow, nullptr);
  ASSERT_EQ(Missing.GetSystemMetricsForDpi, nullptr);
  ASSERT_EQ(Missing.AdjustWindowRectExForDpi, nullptr);
  // Without AdjustWindowRectExForDpi no size is given, and the fallback metric ignores the DPI, so
  // 96, 144 and 192 all give the plain caption height.
  EXPECT_FALSE(Ui::WindowSizeForClient({194, 47}, WS_CAPTION, WS_EX_TOOLWINDOW, 144, Missing))
      << "no size: the system's own scaling stands";
  EXPECT_EQ(Ui::WindowDpi(GetDesktopWindow(), Missing), ScreenDpi());
  for (const UINT Dpi : {96u, 144u, 192u}) {
    EXPECT_EQ(Ui::SystemMetricForDpi(SM_CYCAPTION, Dpi, Missing), GetSystemMetrics(SM_CYCAPTION)) << Dpi;
  }
}

TEST(DpiCallsTest, TheWindowSizeForAClientGrowsWithTheFrameOfTheStyle) {
  // A popup has no frame, so its window size equals the client; the caption and tool-window style
  // add at least the small caption's height at 144.
  const auto Bare = Ui::WindowSizeForClient({291, 71}, WS_POPUP, 0, 144);
  ASSERT_TRUE(Bare);
  EXPECT_EQ(Bare->cx, 291) << "a popup has no frame";
  EXPECT_EQ(Bare->cy, 71);
  const auto Framed = Ui::WindowSizeForClient({291, 71}, WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, 144);
  ASSERT_TRUE(Framed);
  EXPECT_GE(Framed->cy, 71 + Ui::SystemMetricForDpi(SM_CYSMCAPTION, 144)) << "the small caption at 144 DPI";
  EXPECT_GT(Framed->cx, 291);
}

}  // namespace
