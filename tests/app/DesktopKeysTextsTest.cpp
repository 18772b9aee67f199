// What the bar says of its keys for the desktops: the set in use, the keys another program holds.
#include "app/DesktopKeysTexts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// The places in the table: the top row's 1 to 9, the keypad's 1 to 9, Backspace.
TTakenKeys Taken(std::initializer_list<std::size_t> Places) {
  TTakenKeys Keys{};
  // Places index the table directly, so each must be below its 19 entries: 0 to 8 are the top row,
  // 9 to 17 the keypad and 18 is Backspace.
  for (const std::size_t Place : Places) Keys[Place] = true;
  return Keys;
}

// The taken keys follow in table order, joined by commas with a final "and", and take "is" for one
// and "are" for more. None gives an empty text rather than the bare entry. For example, places 0,
// 13 and 18 read "1, Num 5 and Backspace", because 13 - 9 = 4 is the keypad's fifth key.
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
         // Built in a lambda so the case list stays one initializer; all 19 places are taken, and
         // all 19 names appear in the expected text.
         TTakenKeys All{};
         All.fill(true);
         return All;
       }(),
       L"Entry (1, 2, 3, 4, 5, 6, 7, 8, 9, Num 1, Num 2, Num 3, Num 4, Num 5, Num 6, Num 7, Num 8, Num 9 and "
       L"Backspace are used by another program)"},
      {"a digit on both rows", Taken({8, 17}), L"Entry (9 and Num 9 are used by another program)"},
  };
  // The cases share one loop, so the streamed name says which one failed.
  for (const auto& Case : Cases) EXPECT_EQ(TakenKeysText(L"Entry", Case.Keys), Case.Expected) << Case.Name;
}

// The entry keeps the '&' before "mber" as the menu's mnemonic and adds the same suffix
// TakenKeysText gives. The message is empty while no key is taken; otherwise it names the same set
// without the '&' and with "the other keys of" before it.
TEST(DesktopKeysTextsTest, TheEntryAndTheMessageNameTheSetInUse) {
  const struct {
    const char* Name;
    UINT Modifiers;
    TTakenKeys Keys;
    std::wstring Entry;
    std::wstring Message;
  } Cases[] = {
      {"the first set", CtrlWinAlt, Taken({}), L"Go to a desktop with Ctrl+Win+Alt+nu&mber", L""},
      {"the other set", WinAltShift, Taken({}), L"Go to a desktop with Win+Alt+Shift+nu&mber", L""},
      {"the other set, a key taken", WinAltShift, Taken({1}),
       L"Go to a desktop with Win+Alt+Shift+nu&mber (2 is used by another program)",
       L"Morvane goes to a desktop with the other keys of Win+Alt+Shift+number (2 is used by another program)"},
      {"the first set, two keys taken", CtrlWinAlt, Taken({0, 18}),
       L"Go to a desktop with Ctrl+Win+Alt+nu&mber (1 and Backspace are used by another program)",
       L"Morvane goes to a desktop with the other keys of Ctrl+Win+Alt+number (1 and Backspace are used by another "
       L"program)"},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(DesktopKeysEntryText(Case.Modifiers, Case.Keys), Case.Entry) << Case.Name;
    EXPECT_EQ(TakenKeysMessageText(Case.Modifiers, Case.Keys), Case.Message) << Case.Name;
  }
}

// The bits are RegisterHotKey's and the file's; whatever else the file holds means the first set.
TEST(DesktopKeysTextsTest, AStoredValueMeansItsSetOrCtrlWinAlt) {
  // These pin the sets to RegisterHotKey's bits (Alt 1, Ctrl 2, Shift 4, Win 8), so a stored 11 is
  // Ctrl+Win+Alt (2+8+1) and 13 is Win+Alt+Shift (8+1+4).
  EXPECT_EQ(CtrlWinAlt, static_cast<UINT>(MOD_CONTROL | MOD_WIN | MOD_ALT));
  EXPECT_EQ(WinAltShift, static_cast<UINT>(MOD_WIN | MOD_ALT | MOD_SHIFT));
  const struct {
    const char* Name;
    int Stored;
    UINT Expected;
  } Cases[] = {
      {"Ctrl+Win+Alt", 11, CtrlWinAlt},  {"Win+Alt+Shift", 13, WinAltShift},
      {"none", 0, CtrlWinAlt},           {"the Office key", 15, CtrlWinAlt},
      {"Ctrl+Alt+Shift", 7, CtrlWinAlt}, {"Win+Alt+Shift with MOD_NOREPEAT", 13 | MOD_NOREPEAT, CtrlWinAlt},
      {"negative", -1, CtrlWinAlt},
  };
  // Only exactly 11 or 13 picks a set. 0, -1, 15 (all four), 7 and 13 with MOD_NOREPEAT added all
  // fall back to CtrlWinAlt, so an extra bit is not masked away.
  for (const auto& Case : Cases) EXPECT_EQ(DesktopKeyModifiersOf(Case.Stored), Case.Expected) << Case.Name;
}

TEST(DesktopKeysTextsTest, TheKeysAreBothRowsOfDigitsAndBackspace) {
  for (std::size_t I = 0; I < 9; ++I) {
    EXPECT_EQ(DesktopKeyAt(I).VirtualKey, '1' + I);
    EXPECT_EQ(DesktopKeyAt(9 + I).VirtualKey, VK_NUMPAD1 + I);
    EXPECT_EQ(DesktopKeyAt(I).Desktop, static_cast<int>(I));
    EXPECT_EQ(DesktopKeyAt(9 + I).Desktop, static_cast<int>(I));
  }
  // The last place carries BackToLastDesktop in place of a desktop index.
  EXPECT_EQ(DesktopKeyAt(18).VirtualKey, static_cast<UINT>(VK_BACK));
  EXPECT_EQ(DesktopKeyAt(18).Desktop, BackToLastDesktop);
}

}  // namespace
