/*
 * Tests a hotkey's modifiers through a key reader; the live reader asks the asynchronous key
 * state.
 */
#include "desktops/ModifierWait.h"

bool ModifiersDown(UINT Modifiers, TKeyDown KeyDown) noexcept {
  return ((Modifiers & MOD_CONTROL) && KeyDown(VK_CONTROL)) ||
         ((Modifiers & MOD_WIN) && (KeyDown(VK_LWIN) || KeyDown(VK_RWIN))) ||
         ((Modifiers & MOD_ALT) && KeyDown(VK_MENU)) || ((Modifiers & MOD_SHIFT) && KeyDown(VK_SHIFT));
}

bool HotKeyModifiersDown(UINT Modifiers) noexcept {
  // A negative result has the high bit set, which means the key is down now.
  return ModifiersDown(Modifiers, [](int VirtualKey) noexcept { return GetAsyncKeyState(VirtualKey) < 0; });
}
