// The support for monitors that come and go: what it asks for, Wine's monitor list shows.
#include "tests/support/MonitorHotplug.h"

#include "common/WinHandle.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace TestSupport;

namespace {

bool Lists(const std::vector<RECT>& Rects, const RECT& Wanted) {
  return std::any_of(Rects.begin(), Rects.end(), [&](const RECT& R) { return EqualRect(&R, &Wanted); });
}

class MonitorHotplugTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!CanChangeMonitors()) GTEST_SKIP() << "the display cannot switch a second monitor";
    FHadSecond = Lists(MonitorRects(), HotplugMonitor);
  }
  void TearDown() override {
    if (IsSkipped()) return;
    if (FHadSecond)
      EXPECT_TRUE(AddSecondMonitor()) << "the second monitor is back as it was";
    else
      EXPECT_TRUE(RemoveSecondMonitor()) << "the second monitor is gone as it was";
  }
  bool FHadSecond = false;
};

TEST_F(MonitorHotplugTest, AMonitorRemovedIsGoneAndOneAddedIsSeen) {
  const RECT Primary{0, 0, 1920, 1080};
  ASSERT_TRUE(RemoveSecondMonitor());
  std::vector<RECT> Rects = MonitorRects();
  EXPECT_FALSE(Lists(Rects, HotplugMonitor));
  EXPECT_TRUE(Lists(Rects, Primary)) << "the primary monitor stays";
  EXPECT_EQ(Rects.size(), 1u);

  ASSERT_TRUE(AddSecondMonitor());
  Rects = MonitorRects();
  EXPECT_TRUE(Lists(Rects, HotplugMonitor));
  EXPECT_TRUE(Lists(Rects, Primary));
  EXPECT_EQ(Rects.size(), 2u);
}

// A window that keeps the last WM_DISPLAYCHANGE it got.
struct TDisplayChangeWindow {
  static inline WPARAM Bits = 0;
  static inline LPARAM Size = 0;
  static LRESULT CALLBACK Proc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
    if (Msg == WM_DISPLAYCHANGE) {
      Bits = WParam;
      Size = LParam;
    }
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
};

TEST(AnnounceDisplayChangeTest, TellsTheColourDepthAndThePrimaryMonitorsSize) {
  WNDCLASSW Class{};
  Class.lpfnWndProc = TDisplayChangeWindow::Proc;
  Class.hInstance = GetModuleHandleW(nullptr);
  Class.lpszClassName = L"MorvaneDisplayChangeWindow";
  RegisterClassW(&Class);
  const Win::WindowHandle Wnd(
      CreateWindowExW(0, Class.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, Class.hInstance, nullptr));
  ASSERT_TRUE(Wnd.Get());
  ASSERT_TRUE(AnnounceDisplayChange(Wnd.Get()));
  EXPECT_EQ(TDisplayChangeWindow::Bits, 32u)
      << "Wine shows a display of depth 24 as 32 bits per pixel, as Windows does";
  EXPECT_EQ(LOWORD(TDisplayChangeWindow::Size), 1920);
  EXPECT_EQ(HIWORD(TDisplayChangeWindow::Size), 1080);
}

}  // namespace
