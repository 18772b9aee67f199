/*
 * Registers and unregisters the bar's desktop hotkeys on its window, keeping FHeld for the ids
 * registered and FTaken for those RegisterHotKey refused.
 */
#include "desktops/DesktopKeys.h"

// MOD_NOREPEAT: a key held down goes to its desktop once.
void TDesktopKeys::Hold(bool On, UINT Modifiers) noexcept {
  if (!On || Modifiers != FModifiers) LetGo();
  FModifiers = Modifiers;
  for (std::size_t I = 0; On && I < DesktopKeyCount; ++I) {
    if (!FHeld[I])
      FHeld[I] = RegisterHotKey(FBar, static_cast<int>(FirstHotKeyId + I), FModifiers | MOD_NOREPEAT,
                                DesktopKeyAt(I).VirtualKey) != FALSE;
    // A key already held counts as not taken; a refused one stays taken until the next Hold.
    FTaken[I] = !FHeld[I];
  }
}

void TDesktopKeys::LetGo() noexcept {
  for (std::size_t I = 0; I < DesktopKeyCount; ++I) {
    if (FHeld[I]) UnregisterHotKey(FBar, static_cast<int>(FirstHotKeyId + I));
    FHeld[I] = false;
    FTaken[I] = false;
  }
}
