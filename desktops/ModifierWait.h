// The wait for the user's own modifiers of a hotkey to be up again, before the bar sends keys of
// its own: a step sent while they are down would carry the user's Alt or Shift, and the step's
// key-ups would let go of keys the user still holds. The bar reads the keys' state on a short
// timer that runs while, and only while, it waits.
#pragma once

#include <windows.h>

// How often the keys are read, and how long the bar waits before it gives the command up.
inline constexpr UINT ModifierPollMs = 20;
inline constexpr ULONGLONG ModifierWaitMs = 2000;

// Whether a key, by its virtual-key code, is down.
using TKeyDown = bool (*)(int VirtualKey) noexcept;
// Any of the hotkey's modifiers (MOD_CONTROL, MOD_WIN for either Win, MOD_ALT, MOD_SHIFT) down
// as KeyDown reads them.
bool ModifiersDown(UINT Modifiers, TKeyDown KeyDown) noexcept;
// The same, as the system's input reads the keys now.
bool HotKeyModifiersDown(UINT Modifiers) noexcept;
