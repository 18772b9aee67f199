// The look the bar takes from high contrast and the app mode, and what it reads of the registry.
#include "app/BarLook.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Of all the types and values, only a REG_DWORD of 0 gives dark; a missing value, a string, binary
// zero or any other number gives light.
TEST(LookDecisionTest, HighContrastWinsAndOnlyADwordOfZeroIsDark) {
  const struct {
    const char* Name;
    DWORD Type;
    DWORD Data;
    TBarLook Otherwise;  // the look with high contrast off
  } Cases[] = {
      {"0", REG_DWORD, 0, blDark},         {"1", REG_DWORD, 1, blLight},
      {"absent", REG_NONE, 0, blLight},    {"another number", REG_DWORD, 2, blLight},
      {"a string", REG_SZ, 0x30, blLight}, {"four bytes of zero", REG_BINARY, 0, blLight},
  };
  for (const auto& Case : Cases) {
    // Designated initialisers leave every field that is not named at zero.
    EXPECT_EQ(DecideLook({.HighContrast = false, .AppModeType = Case.Type, .AppMode = Case.Data}), Case.Otherwise)
        << Case.Name;
    // With high contrast on, every case gives the high-contrast look.
    EXPECT_EQ(DecideLook({.HighContrast = true, .AppModeType = Case.Type, .AppMode = Case.Data}), blHighContrast)
        << Case.Name << ", high contrast";
  }
}

TEST(LookDecisionTest, EachLookHasItsFaceAndOnlyHighContrastDrawsShapes) {
  // Light names only the system face; each colour not named keeps its default.
  EXPECT_EQ(LookColors(blLight), (Ui::TFormColors{.Face = Ui::TColor::System(COLOR_BTNFACE)}));
  EXPECT_EQ(LookColors(blDark), (Ui::TFormColors{.Face = Ui::TColor::Fixed(RGB(32, 32, 32)),
                                                 .Text = Ui::TColor::Fixed(RGB(255, 255, 255))}));
  EXPECT_EQ(LookColors(blHighContrast),
            (Ui::TFormColors{.Face = Ui::TColor::System(COLOR_BTNFACE), .Shape = Ui::TColor::System(COLOR_BTNTEXT)}));
}

// The notification area follows the taskbar's mode, not the apps': a light taskbar beside dark
// apps takes black.
TEST(LookDecisionTest, TheTrayNumberIsBlackOnALightTaskbarWhiteOnADarkOneAndTheThemesInHighContrast) {
  const Ui::TColor White = Ui::TColor::Fixed(RGB(255, 255, 255)), Black = Ui::TColor::Fixed(RGB(0, 0, 0));
  const struct {
    const char* Name;
    DWORD Type;
    DWORD Data;
    Ui::TColor Otherwise;  // the ink with high contrast off
  } Cases[] = {
      {"light taskbar", REG_DWORD, 1, Black},
      {"dark taskbar", REG_DWORD, 0, White},
      {"absent, as before the value", REG_NONE, 0, White},
      {"another number", REG_DWORD, 2, Black},
      {"a string", REG_SZ, 0x31, White},
  };
  // Both app modes are tried for each taskbar case, to show that the app mode never changes the
  // ink.
  for (const auto& Case : Cases)
    for (const DWORD AppMode : {0u, 1u}) {
      SCOPED_TRACE(std::string(Case.Name) + (AppMode ? ", light apps" : ", dark apps"));
      // HighContrast is not named, so it starts false.
      TLookFacts Facts{
          .AppModeType = REG_DWORD, .AppMode = AppMode, .SystemModeType = Case.Type, .SystemMode = Case.Data};
      EXPECT_EQ(DecideTrayInk(Facts), Case.Otherwise);
      Facts.HighContrast = true;
      // In high contrast the ink is always the system window text colour.
      EXPECT_EQ(DecideTrayInk(Facts), Ui::TColor::System(COLOR_WINDOWTEXT));
    }
}

// The value as Settings writes it, and as other programs might, in a key of the test's own.
class LookFactsTest : public ::testing::Test {
 protected:
  // A key of the test's own under HKEY_CURRENT_USER, passed to ReadLookFacts in place of the real
  // one.
  static constexpr wchar_t Key[] = L"Software\\Ovix Project\\Look facts test";
  // Deleting the tree in both SetUp and TearDown means each test starts and ends with no key.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, Key); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, Key); }
  // An ASSERT in this helper only returns from the helper; the test itself goes on.
  static void Write(DWORD Type, const void* Data, DWORD Size) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Key, MorvaneTexts::AppsUseLightThemeValue, Type, Data, Size),
              ERROR_SUCCESS);
  }
};

TEST_F(LookFactsTest, TheAppModeIsReadOnlyWhenItFitsInFourBytes) {
  // Before any write the key is missing, and the type reads as REG_NONE.
  EXPECT_EQ(ReadLookFacts(Key).AppModeType, static_cast<DWORD>(REG_NONE)) << "no key";
  const DWORD Zero = 0, One = 1;
  const ULONGLONG QwordZero = 0;
  // ShortText is two wide characters, so 4 bytes; LongText is five, so 10 bytes.
  const wchar_t ShortText[] = L"0", LongText[] = L"dark";
  const struct {
    const char* Name;
    DWORD Type;
    const void* Data;
    DWORD Size;
    DWORD ReadType;
    DWORD ReadData;
  } Cases[] = {
      {"0", REG_DWORD, &Zero, sizeof(Zero), REG_DWORD, 0},
      {"1", REG_DWORD, &One, sizeof(One), REG_DWORD, 1},
      {"a string of four bytes", REG_SZ, ShortText, sizeof(ShortText), REG_SZ, L'0'},
      {"a longer string", REG_SZ, LongText, sizeof(LongText), REG_NONE, 0},
      {"a QWORD", REG_QWORD, &QwordZero, sizeof(QwordZero), REG_NONE, 0},
  };
  // Each write replaces the value left by the case before it.
  for (const auto& Case : Cases) {
    Write(Case.Type, Case.Data, Case.Size);
    const TLookFacts Facts = ReadLookFacts(Key);
    EXPECT_EQ(Facts.AppModeType, Case.ReadType) << Case.Name;
    EXPECT_EQ(Facts.AppMode, Case.ReadData) << Case.Name;
    // Only the app mode value was written, so the taskbar's value stays absent.
    EXPECT_EQ(Facts.SystemModeType, static_cast<DWORD>(REG_NONE)) << Case.Name << ": the taskbar's is its own";
  }
}

TEST_F(LookFactsTest, TheTaskbarsModeIsReadBesideTheAppMode) {
  const DWORD Zero = 0, One = 1;
  const wchar_t LongText[] = L"light";
  const struct {
    const char* Name;
    DWORD Type;
    const void* Data;
    DWORD Size;
    DWORD ReadType;
    DWORD ReadData;
  } Cases[] = {
      {"1", REG_DWORD, &One, sizeof(One), REG_DWORD, 1},
      {"0", REG_DWORD, &Zero, sizeof(Zero), REG_DWORD, 0},
      {"a longer string", REG_SZ, LongText, sizeof(LongText), REG_NONE, 0},
  };
  // The app mode stays 1 throughout, to show it is read on its own beside the taskbar's value.
  Write(REG_DWORD, &One, sizeof(One));
  for (const auto& Case : Cases) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Key, MorvaneTexts::SystemUsesLightThemeValue, Case.Type, Case.Data,
                              Case.Size),
              ERROR_SUCCESS);
    const TLookFacts Facts = ReadLookFacts(Key);
    EXPECT_EQ(Facts.SystemModeType, Case.ReadType) << Case.Name;
    EXPECT_EQ(Facts.SystemMode, Case.ReadData) << Case.Name;
    // The app mode written first is still read unchanged in every case.
    EXPECT_EQ(Facts.AppMode, 1u) << Case.Name;
  }
}

}  // namespace
