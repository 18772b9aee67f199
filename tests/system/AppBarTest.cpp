// The registration as an application bar against Wine's shell, which refuses a second ABM_NEW for
// a window registered already, as Windows' does.
#include "system/AppBar.h"

#include <gtest/gtest.h>

namespace {

TEST(AppBarTest, ARefusedRegistrationIsNoneAndAMadeOneIsUndoneWithItsOwner) {
  const Win::WindowHandle Wnd(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, -3000, -3000, 20, 20, nullptr,
                                              nullptr, GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(Wnd);
  const UINT Notice = WM_APP + 7;
  {
    const Win::AppBarRegistration First = RegisterAppBar(Wnd.Get(), Notice);
    ASSERT_TRUE(First);
    EXPECT_FALSE(RegisterAppBar(Wnd.Get(), Notice)) << "the shell refuses a window registered already";
  }
  EXPECT_TRUE(RegisterAppBar(Wnd.Get(), Notice)) << "the first one removed: the window registers anew";
  EXPECT_FALSE(RegisterAppBar(nullptr, Notice)) << "no window";
}

}  // namespace
