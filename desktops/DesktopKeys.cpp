#include "desktops/DesktopKeys.h"

namespace {

// The first hotkey id, then one for each key in its order.
constexpr int FirstHotKeyId = 0x4D10;

}  // namespace

// MOD_NOREPEAT: a key held down goes to its desktop once.
void TDesktopKeys::Hold(bool On) noexcept {
  for (std::size_t I = 0; I < DesktopKeyCount; ++I) {
    const int Id = FirstHotKeyId + static_cast<int>(I);
    if (!On) {
      if (FHeld[I]) UnregisterHotKey(FBar, Id);
      FHeld[I] = false;
    } else if (!FHeld[I]) {
      FHeld[I] = RegisterHotKey(FBar, Id, DesktopKeyModifiers | MOD_NOREPEAT, DesktopKeyAt(I).VirtualKey) != FALSE;
    }
    FTaken[I] = On && !FHeld[I];
  }
}

std::optional<TDesktopKey> TDesktopKeys::KeyOf(WPARAM HotKeyId) const noexcept {
  const WPARAM Index = HotKeyId - FirstHotKeyId;
  if (HotKeyId < FirstHotKeyId || Index >= DesktopKeyCount || !FHeld[Index]) return std::nullopt;
  return DesktopKeyAt(Index);
}
