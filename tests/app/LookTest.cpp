// The bar's look from outside, on the screen's pixels: dark for dark apps from the start, light
// and dark again as Settings changes the app mode and tells every window so, and the system's
// button face in the light look.
#include "BarMenuDriver.h"

#include "tests/support/DesktopRegistry.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/SystemColors.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

const wchar_t PersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const wchar_t AppModeValue[] = L"AppsUseLightTheme";
constexpr COLORREF DarkFace = RGB(32, 32, 32);

// The app mode as the test left it; the value as it was before (or none) comes back at the end.
class TAppModeChange {
 public:
  TAppModeChange() {
    DWORD Type = REG_NONE, Size = sizeof(FSaved);
    if (RegGetValueW(HKEY_CURRENT_USER, PersonalizeKey, AppModeValue, RRF_RT_REG_DWORD, &Type, &FSaved, &Size) ==
        ERROR_SUCCESS)
      FHadValue = true;
  }
  TAppModeChange(const TAppModeChange&) = delete;
  TAppModeChange& operator=(const TAppModeChange&) = delete;
  ~TAppModeChange() {
    if (FHadValue)
      Set(FSaved);
    else
      RegDeleteKeyValueW(HKEY_CURRENT_USER, PersonalizeKey, AppModeValue);
  }
  // Writes the value as Settings does; with Tell, also tells every window, as Settings does.
  static bool Set(DWORD Light, bool Tell = false) {
    if (RegSetKeyValueW(HKEY_CURRENT_USER, PersonalizeKey, AppModeValue, REG_DWORD, &Light, sizeof(Light)) !=
        ERROR_SUCCESS)
      return false;
    DWORD_PTR Answer = 0;
    if (Tell)
      SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"),
                          SMTO_ABORTIFHUNG, 2000, &Answer);
    return true;
  }

 private:
  bool FHadValue = false;
  DWORD FSaved = 0;
};

int Luma(COLORREF Colour) { return (GetRValue(Colour) * 30 + GetGValue(Colour) * 59 + GetBValue(Colour) * 11) / 100; }

class LookTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CloseBar(Bar);
    ClearDesktops();
    ResetMakerDataFolder();
  }
  // The margin left of the first picture; the middle of its arrow.
  COLORREF Face() const { return ScreenColor(BarPoint(Bar.Window, 2, 20)); }
  COLORREF Arrow() const { return ScreenColor(BarPoint(Bar.Window, 32, 23)); }
  bool WaitForFace(COLORREF Expected, DWORD TimeoutMs = 3000) const {
    return WaitUntil([&] { return Face() == Expected; }, TimeoutMs);
  }
  TAppModeChange AppMode;
  TBar Bar;
};

TEST_F(LookTest, DarkForDarkAppsFromTheStartWithThePictureAndTheNumberStillSeenAndCompactAtHalfAlpha) {
  ASSERT_TRUE(TAppModeChange::Set(0));
  ASSERT_TRUE(SetUpDesktops({3, dlWindows11, 1}));
  PrepareSettingsFile(OptionsFile("<ShowDesktopNumber Type=\"2\">-1</ShowDesktopNumber>"));
  Bar = StartBarOnCurrentProfile();
  ASSERT_NE(Bar.Window, nullptr);
  EXPECT_TRUE(WaitForFace(DarkFace)) << std::hex << Face();
  EXPECT_TRUE(WaitUntil([&] { return GetBValue(Arrow()) > GetRValue(Arrow()) + 60; }))
      << "the blue arrow, as it is: " << std::hex << Arrow();
  // The window picture's client is light; the number's dark type is all that is dark in it.
  const POINT From = BarPoint(Bar.Window, 152, 22), To = BarPoint(Bar.Window, 172, 36);
  const auto Middle = [&] { return ScreenPixels({From.x, From.y, To.x, To.y}); };
  EXPECT_TRUE(WaitUntil([&] {
    for (std::uint32_t Pixel : Middle())
      if (Luma(RGB((Pixel >> 16) & 0xFF, (Pixel >> 8) & 0xFF, Pixel & 0xFF)) < 60) return true;
    return false;
  })) << "the number over the window picture";

  std::optional<TestProcess> Other;
  ASSERT_NE(StartOtherProgram(Other, L"Another program"), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return IsCompact(Bar.Window); }));
  BYTE Alpha = 0;
  DWORD Flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(Bar.Window, nullptr, &Alpha, &Flags));
  EXPECT_EQ(Alpha, 128);
  EXPECT_TRUE(WaitForFace(DarkFace)) << "still dark, compact";
}

// Settings writes the value, then sends "ImmersiveColorSet" to every window.
TEST_F(LookTest, TheAppModeChangedWhileTheBarRunsShowsWithinASecond) {
  ASSERT_TRUE(TAppModeChange::Set(0));
  Bar = StartBar();
  ASSERT_NE(Bar.Window, nullptr);
  ASSERT_TRUE(WaitForFace(DarkFace));
  ASSERT_TRUE(TAppModeChange::Set(1, true));
  EXPECT_TRUE(WaitForFace(GetSysColor(COLOR_BTNFACE), 1000)) << "light: " << std::hex << Face();
  ASSERT_TRUE(TAppModeChange::Set(0, true));
  EXPECT_TRUE(WaitForFace(DarkFace, 1000)) << "dark again: " << std::hex << Face();
}

// Wine gives the new colours to the programs started afterwards.
TEST_F(LookTest, TheLightLookIsTheSystemsButtonFaceWhateverItIs) {
  ASSERT_TRUE(TAppModeChange::Set(1));
  const TSystemColorsChange Black({COLOR_BTNFACE}, {RGB(0, 0, 0)});
  ASSERT_TRUE(Black.Changed());
  Bar = StartBar();
  ASSERT_NE(Bar.Window, nullptr);
  EXPECT_TRUE(WaitForFace(RGB(0, 0, 0))) << std::hex << Face();
  CloseBar(Bar);
}

}  // namespace
