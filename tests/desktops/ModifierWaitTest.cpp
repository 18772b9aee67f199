// The wait after a hotkey watches the modifiers of the set in use, either Win among them.
#include "desktops/ModifierWait.h"

#include <gtest/gtest.h>

namespace {

// The one key down in a case; 0 for none.
int DownKey = 0;

bool OnlyDownKey(int VirtualKey) noexcept { return DownKey != 0 && VirtualKey == DownKey; }

TEST(ModifierWaitTest, TheSetsOwnModifiersAreWatchedAndNoOther) {
  constexpr UINT CtrlWinAlt = MOD_CONTROL | MOD_WIN | MOD_ALT;
  constexpr UINT WinAltShift = MOD_WIN | MOD_ALT | MOD_SHIFT;
  const struct {
    const char* Name;
    UINT Modifiers;
    int Down;
    bool Expected;
  } Cases[] = {
      {"none down", CtrlWinAlt, 0, false},
      {"Ctrl", CtrlWinAlt, VK_CONTROL, true},
      {"left Win", CtrlWinAlt, VK_LWIN, true},
      {"right Win", CtrlWinAlt, VK_RWIN, true},
      {"Alt", CtrlWinAlt, VK_MENU, true},
      {"Shift is not of Ctrl+Win+Alt", CtrlWinAlt, VK_SHIFT, false},
      {"Shift of Win+Alt+Shift", WinAltShift, VK_SHIFT, true},
      {"right Win of Win+Alt+Shift", WinAltShift, VK_RWIN, true},
      {"Alt of Win+Alt+Shift", WinAltShift, VK_MENU, true},
      {"Ctrl is not of Win+Alt+Shift", WinAltShift, VK_CONTROL, false},
      {"no modifiers to wait for", 0, VK_CONTROL, false},
  };
  for (const auto& Case : Cases) {
    DownKey = Case.Down;
    EXPECT_EQ(ModifiersDown(Case.Modifiers, OnlyDownKey), Case.Expected) << Case.Name;
  }
  DownKey = 0;
}

}  // namespace
