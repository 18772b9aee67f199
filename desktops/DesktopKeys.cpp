#include "desktops/DesktopKeys.h"

namespace {

// The first hotkey id, then one for each key in its order.
constexpr int FirstHotKeyId = 0x4D10;

}  // namespace

// MOD_NOREPEAT: a key held down goes to its desktop once.
void TDesktopKeys::Hold() noexcept {
  for (std::size_t I = 0; I < DesktopKeyCount; ++I) {
    if (FHeld[I]) continue;
    FHeld[I] = RegisterHotKey(FBar, FirstHotKeyId + static_cast<int>(I), DesktopKeyModifiers | MOD_NOREPEAT,
                              DesktopKeyAt(I).VirtualKey) != FALSE;
    FTaken[I] = !FHeld[I];
  }
}

void TDesktopKeys::Release() noexcept {
  for (std::size_t I = 0; I < DesktopKeyCount; ++I) {
    if (FHeld[I]) UnregisterHotKey(FBar, FirstHotKeyId + static_cast<int>(I));
    FHeld[I] = false;
    FTaken[I] = false;
  }
}

std::optional<TDesktopKey> TDesktopKeys::KeyOf(WPARAM HotKeyId) const noexcept {
  const WPARAM Index = HotKeyId - FirstHotKeyId;
  if (HotKeyId < FirstHotKeyId || Index >= DesktopKeyCount || !FHeld[Index]) return std::nullopt;
  return DesktopKeyAt(Index);
}
