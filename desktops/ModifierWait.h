// The wait for the user's own Ctrl, Win and Alt to be up again after a hotkey, before the bar
// sends keys of its own: a step sent while they are down would carry the user's Alt, and the
// step's key-ups would let go of keys the user still holds. The bar reads the keys' state on a
// short timer that runs while, and only while, it waits.
#pragma once

#include <windows.h>

// How often the keys are read, and how long the bar waits before it gives the command up.
inline constexpr UINT ModifierPollMs = 20;
inline constexpr ULONGLONG ModifierWaitMs = 2000;

// Ctrl, either Win or Alt down now, as the system's input reads them.
bool HotKeyModifiersDown() noexcept;
