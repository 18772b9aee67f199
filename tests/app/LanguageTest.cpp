// Morvane in the user's language, as Windows picks it: this program runs once for each locale
// in its LANG (Wine takes the user's UI language from it), reads the menu the bar builds in
// process, and starts the real bar to read its tooltips from outside and choose an entry of its
// menu by that language's access key.
#include "BarMenuDriver.h"
#include "BarProcess.h"
#include "app/BarMenu.h"

#include "tests/support/Pointer.h"
#include "tests/support/ToolTipProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BarTest;

namespace {

struct TLocale {
  const wchar_t* Lang;  // as in the environment
  LANGID UiLanguage;    // what Wine makes of it
  // The menu's first entries, the choices of its submenus (the keys' modifiers, the
  // transparency), the three tooltips, and the key of "Show the desktop number".
  std::vector<std::wstring> Entries;
  std::vector<std::vector<std::wstring>> Choices;
  std::vector<std::wstring> Tips;
  BYTE ShowNumberKey;
};

const std::vector<std::wstring> EnglishEntries = {L"N&ew desktop", L"Close this &desktop", L""};
const std::vector<std::vector<std::wstring>> EnglishChoices = {{L"&Ctrl+Win+Alt", L"&Win+Alt+Shift"},
                                                               {L"&None", L"&Light", L"&Half", L"&Strong"}};
const std::vector<std::wstring> EnglishTips = {L"Previous desktop (Win+Ctrl+Left)", L"Next desktop (Win+Ctrl+Right)",
                                               L"Task View (Win+Tab)"};
const std::vector<std::wstring> GermanEntries = {L"&Neuer Desktop", L"Diesen Desktop s&chlie\u00DFen", L""};
const std::vector<std::vector<std::wstring>> GermanChoices = {{L"&Strg+Win+Alt", L"&Win+Alt+Umschalt"},
                                                              {L"&Keine", L"&Leicht", L"&Halb", L"&Stark"}};
const std::vector<std::wstring> GermanTips = {L"Vorheriger Desktop (Win+Strg+Nach-links)",
                                              L"N\u00E4chster Desktop (Win+Strg+Nach-rechts)",
                                              L"Taskansicht (Win+Tab)"};

const TLocale Locales[] = {
    {L"de_DE.UTF-8", 0x0407, GermanEntries, GermanChoices, GermanTips, 'D'},
    // Austria reads the German table, which has no country.
    {L"de_AT.UTF-8", 0x0C07, GermanEntries, GermanChoices, GermanTips, 'D'},
    {L"ja_JP.UTF-8",
     0x0411,
     {L"\u65B0\u3057\u3044\u30C7\u30B9\u30AF\u30C8\u30C3\u30D7(&E)",
      L"\u3053\u306E\u30C7\u30B9\u30AF\u30C8\u30C3\u30D7\u3092\u9589\u3058\u308B(&D)", L""},
     {{L"Ctrl+Win+Alt(&C)", L"Win+Alt+Shift(&W)"}, {L"\u306A\u3057(&N)", L"\u5F31(&L)", L"\u4E2D(&H)", L"\u5F37(&S)"}},
     {L"\u524D\u306E\u30C7\u30B9\u30AF\u30C8\u30C3\u30D7 (Win+Ctrl+\u5DE6\u65B9\u5411\u30AD\u30FC)",
      L"\u6B21\u306E\u30C7\u30B9\u30AF\u30C8\u30C3\u30D7 (Win+Ctrl+\u53F3\u65B9\u5411\u30AD\u30FC)",
      L"\u30BF\u30B9\u30AF \u30D3\u30E5\u30FC (Win+Tab)"},
     'N'},
    // No Finnish table: English. Portugal's Portuguese is not Brazil's, whose table alone is there.
    {L"fi_FI.UTF-8", 0x040B, EnglishEntries, EnglishChoices, EnglishTips, 'N'},
    {L"pt_PT.UTF-8", 0x0816, EnglishEntries, EnglishChoices, EnglishTips, 'N'},
};

const TLocale& ThisLocale() {
  wchar_t Lang[64] = {};
  GetEnvironmentVariableW(L"LANG", Lang, 64);
  for (const TLocale& Locale : Locales)
    if (Lang == std::wstring(Locale.Lang)) return Locale;
  static const TLocale Unknown{L"", 0, {}, {}, {}, 0};
  return Unknown;
}

std::wstring EntryText(HMENU Menu, int Position) {
  wchar_t Text[256] = {};
  GetMenuStringW(Menu, static_cast<UINT>(Position), Text, 256, MF_BYPOSITION);
  return Text;
}

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Locale.UiLanguage, 0) << "run with LANG set to one of the table's locales";
    // Without the locale generated on the system, Wine runs everything in English.
    ASSERT_EQ(GetUserDefaultUILanguage(), Locale.UiLanguage) << "is the locale generated?";
  }
  const TLocale& Locale = ThisLocale();
};

TEST_F(LanguageTest, TheMenuIsBuiltFromTheTableOfTheUsersLanguage) {
  const Win::MenuHandle Menu = CreateBarMenu(TBarMenuState{});
  ASSERT_TRUE(Menu);
  for (std::size_t I = 0; I < Locale.Entries.size(); ++I)
    EXPECT_EQ(EntryText(Menu.Get(), static_cast<int>(I)), Locale.Entries[I]) << "entry " << I;
  std::vector<HMENU> Submenus;
  for (int I = 0; I < GetMenuItemCount(Menu.Get()); ++I)
    if (HMENU Submenu = GetSubMenu(Menu.Get(), I)) Submenus.push_back(Submenu);
  ASSERT_EQ(Submenus.size(), Locale.Choices.size());
  for (std::size_t M = 0; M < Submenus.size(); ++M) {
    ASSERT_EQ(GetMenuItemCount(Submenus[M]), static_cast<int>(Locale.Choices[M].size())) << "submenu " << M;
    for (std::size_t I = 0; I < Locale.Choices[M].size(); ++I)
      EXPECT_EQ(EntryText(Submenus[M], static_cast<int>(I)), Locale.Choices[M][I])
          << "submenu " << M << ", choice " << I;
  }
}

TEST_F(LanguageTest, TheBarsTooltipsAreInTheUsersLanguageAndItsMenuAnswersThatLanguagesKeys) {
  const POINT Away{1000, 900};
  TestSupport::MovePointerTo(Away);
  TBar Bar = StartBar();
  ASSERT_NE(Bar.Window, nullptr);
  const int ButtonX[] = {32, 96, 162};
  for (std::size_t I = 0; I < 3; ++I) {
    TestSupport::MovePointerTo(BarPoint(Bar.Window, ButtonX[I] - 3, 20));
    TestSupport::MovePointerTo(BarPoint(Bar.Window, ButtonX[I], 20));
    HWND Tip = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (Tip = TestSupport::FindVisibleToolTip(Bar.Window)) != nullptr; }))
        << "button " << I;
    EXPECT_EQ(TestSupport::ToolTipText(Tip), Locale.Tips[I]) << "button " << I;
    TestSupport::MovePointerTo(Away);
    EXPECT_TRUE(WaitUntil([&] { return !TestSupport::FindVisibleToolTip(Bar.Window); }));
  }

  ASSERT_TRUE(ChooseFromBarMenu(Bar, Locale.ShowNumberKey));
  EXPECT_TRUE(WaitUntil([] { return StoredOption(L"ShowDesktopNumber") == std::optional<bool>(true); }))
      << "the key of \"Show the desktop number\" in this language chose it";
  CloseBar(Bar);
}

}  // namespace
