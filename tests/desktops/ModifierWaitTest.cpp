// The user's hotkey modifiers as the wait reads them, held for real through the system's input.
#include "desktops/ModifierWait.h"

#include "desktops/HeldKeys.h"

#include <gtest/gtest.h>

namespace {

// Whether the system's input shows the key as Down, once it has taken the key in.
bool KeyShows(BYTE Key, bool Down) {
  for (int Look = 0; Look < 200; ++Look) {
    if ((GetAsyncKeyState(Key) < 0) == Down) return true;
    Sleep(10);
  }
  return false;
}

// Alt is left out: let go alone, it would open the menu of whichever window is in front.
TEST(ModifierWaitTest, EachOfCtrlAndEitherWinHeldCountsAsDown) {
  const struct {
    const char* Name;
    BYTE Key;
  } Cases[] = {{"Ctrl", VK_CONTROL}, {"left Win", VK_LWIN}, {"right Win", VK_RWIN}};
  ASSERT_FALSE(HotKeyModifiersDown()) << "nothing held before";
  for (const auto& Case : Cases) {
    {
      THeldKeys Held;
      Held.Press(Case.Key);
      ASSERT_TRUE(KeyShows(Case.Key, true)) << Case.Name;
      EXPECT_TRUE(HotKeyModifiersDown()) << Case.Name;
    }
    ASSERT_TRUE(KeyShows(Case.Key, false)) << Case.Name;
    EXPECT_FALSE(HotKeyModifiersDown()) << Case.Name << " let go";
  }
}

}  // namespace
