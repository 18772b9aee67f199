// At 144 DPI every size of the bar is scaled, and so is the caption of the compact look.
#include "BarProcess.h"

#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

using namespace BarTest;

namespace {

// Sets the DPI of the processes started from now on, and puts the old value back.
class TLogPixels {
 public:
  explicit TLogPixels(DWORD Dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &FKey,
                    nullptr);
    DWORD Size = sizeof(FOld);
    FHadValue =
        RegQueryValueExW(FKey, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&FOld), &Size) == ERROR_SUCCESS;
    RegSetValueExW(FKey, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&Dpi), sizeof(Dpi));
  }
  TLogPixels(const TLogPixels&) = delete;
  TLogPixels& operator=(const TLogPixels&) = delete;
  ~TLogPixels() { Restore(); }
  void Restore() {
    if (!FKey) return;
    if (FHadValue)
      RegSetValueExW(FKey, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&FOld), sizeof(FOld));
    else
      RegDeleteValueW(FKey, L"LogPixels");
    RegCloseKey(FKey);
    FKey = nullptr;
  }

 private:
  HKEY FKey = nullptr;
  DWORD FOld = 0;
  bool FHadValue = false;
};

TEST(DpiTest, At144DpiTheClientAndTheCompactShiftAreScaled) {
  TBar Bar;
  {
    TLogPixels HighDpi(144);
    Bar = StartBar();
  }
  ASSERT_NE(Bar.Window, nullptr);
  const auto Facts = TestSupport::ReadWindowFacts(Bar.Window);
  EXPECT_EQ(Facts.ClientWidth, 291);
  EXPECT_EQ(Facts.ClientHeight, 71);

  const RECT Full = Facts.Rect;
  const int Cap = GetSystemMetricsForDpi(SM_CYCAPTION, 144);
  ASSERT_NE(Cap, GetSystemMetricsForDpi(SM_CYCAPTION, 96));
  PostMessageW(GetWindow(Bar.Window, GW_OWNER), WM_ACTIVATEAPP, FALSE, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); }));
  const RECT Compact = TestSupport::ReadWindowFacts(Bar.Window).Rect;
  EXPECT_EQ(Compact.top, Full.top + Cap);
  EXPECT_EQ(Compact.bottom, Full.bottom);
  PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
  EXPECT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
