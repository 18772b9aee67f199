// What the bar says of the keys of Ctrl+Win+Alt+number another program holds.
#include "app/DesktopKeysTexts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// The places in the table: the top row's 1 to 9, the keypad's 1 to 9, Backspace.
TTakenKeys Taken(std::initializer_list<std::size_t> Places) {
  TTakenKeys Keys{};
  for (const std::size_t Place : Places) Keys[Place] = true;
  return Keys;
}

TEST(DesktopKeysTextsTest, TheTakenKeysAreNamedInOneListAfterTheText) {
  const struct {
    const char* Name;
    TTakenKeys Keys;
    std::wstring Expected;
  } Cases[] = {
      {"none", Taken({}), L""},
      {"one", Taken({1}), L"Entry (2 is used by another program)"},
      {"two", Taken({1, 4}), L"Entry (2 and 5 are used by another program)"},
      {"three, the keypad's and Backspace", Taken({0, 13, 18}),
       L"Entry (1, Num 5 and Backspace are used by another program)"},
      {"every one",
       [] {
         TTakenKeys All{};
         All.fill(true);
         return All;
       }(),
       L"Entry (1, 2, 3, 4, 5, 6, 7, 8, 9, Num 1, Num 2, Num 3, Num 4, Num 5, Num 6, Num 7, Num 8, Num 9 and "
       L"Backspace are used by another program)"},
      {"a digit on both rows", Taken({8, 17}), L"Entry (9 and Num 9 are used by another program)"},
  };
  for (const auto& Case : Cases) EXPECT_EQ(TakenKeysText(L"Entry", Case.Keys), Case.Expected) << Case.Name;
}

TEST(DesktopKeysTextsTest, TheKeysAreBothRowsOfDigitsAndBackspace) {
  for (std::size_t I = 0; I < 9; ++I) {
    EXPECT_EQ(DesktopKeyAt(I).VirtualKey, '1' + I);
    EXPECT_EQ(DesktopKeyAt(9 + I).VirtualKey, VK_NUMPAD1 + I);
    EXPECT_EQ(DesktopKeyAt(I).Desktop, static_cast<int>(I));
    EXPECT_EQ(DesktopKeyAt(9 + I).Desktop, static_cast<int>(I));
  }
  EXPECT_EQ(DesktopKeyAt(18).VirtualKey, static_cast<UINT>(VK_BACK));
  EXPECT_EQ(DesktopKeyAt(18).Desktop, BackToLastDesktop);
}

}  // namespace
