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

TEST(DesktopKeysTextsTest, TheEntryAndTheMessageNameTheTakenKeysInOneList) {
  const std::wstring Entry = L"Go to a des&ktop with Ctrl+Win+Alt+number";
  const struct {
    const char* Name;
    TTakenKeys Keys;
    std::wstring Item;
    std::wstring List;  // as the message names them; none when nothing is taken
  } Cases[] = {
      {"none", Taken({}), Entry, L""},
      {"one", Taken({1}), Entry + L" (2 is used by another program)", L"2"},
      {"two", Taken({1, 4}), Entry + L" (2 and 5 are used by another program)", L"2 and 5"},
      {"three, the keypad's and Backspace", Taken({0, 13, 18}),
       Entry + L" (1, Num 5 and Backspace are used by another program)", L"1, Num 5 and Backspace"},
      {"a digit on both rows", Taken({8, 17}), Entry + L" (9 and Num 9 are used by another program)", L"9 and Num 9"},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(DesktopKeysItemText(Case.Keys), Case.Item) << Case.Name;
    const std::wstring Message = DesktopKeysTakenText(Case.Keys);
    if (Case.List.empty()) {
      EXPECT_EQ(Message, L"") << Case.Name;
    } else {
      EXPECT_NE(Message.find(L"Ctrl+Win+Alt with " + Case.List + L"."), std::wstring::npos) << Case.Name;
    }
  }
}

TEST(DesktopKeysTextsTest, TheTableHoldsBothRowsOfDigitsAndBackspace) {
  for (std::size_t I = 0; I < 9; ++I) {
    EXPECT_EQ(DesktopKeyTable[I].VirtualKey, '1' + I);
    EXPECT_EQ(DesktopKeyTable[9 + I].VirtualKey, VK_NUMPAD1 + I);
    EXPECT_EQ(DesktopKeyTable[I].Desktop, static_cast<int>(I));
    EXPECT_EQ(DesktopKeyTable[9 + I].Desktop, static_cast<int>(I));
  }
  EXPECT_EQ(DesktopKeyTable[18].VirtualKey, static_cast<UINT>(VK_BACK));
  EXPECT_EQ(DesktopKeyTable[18].Desktop, BackToLastDesktop);
}

}  // namespace
