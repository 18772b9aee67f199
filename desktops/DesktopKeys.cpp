#include "desktops/DesktopKeys.h"

// MOD_NOREPEAT: a key held down goes to its desktop once.
void TDesktopKeys::Hold(bool On) noexcept {
  for (std::size_t I = 0; I < DesktopKeyCount; ++I) {
    const int Id = static_cast<int>(FirstHotKeyId + I);
    if (!On) {
      if (FHeld[I]) UnregisterHotKey(FBar, Id);
      FHeld[I] = false;
    } else if (!FHeld[I]) {
      FHeld[I] = RegisterHotKey(FBar, Id, DesktopKeyModifiers | MOD_NOREPEAT, DesktopKeyAt(I).VirtualKey) != FALSE;
    }
    FTaken[I] = On && !FHeld[I];
  }
}
