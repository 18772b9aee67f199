#include "desktops/DesktopKeys.h"

namespace {

// The first hotkey id, then one for each key of the table in its order.
constexpr int FirstHotKeyId = 0x4D10;

constexpr std::array<TDesktopKey, DesktopKeyCount> MakeTable() {
  std::array<TDesktopKey, DesktopKeyCount> Table{};
  for (int I = 0; I < 9; ++I) {
    Table[static_cast<std::size_t>(I)] = {static_cast<UINT>('1' + I), I};
    Table[static_cast<std::size_t>(9 + I)] = {static_cast<UINT>(VK_NUMPAD1 + I), I};
  }
  Table[18] = {VK_BACK, BackToLastDesktop};
  return Table;
}

}  // namespace

const std::array<TDesktopKey, DesktopKeyCount> DesktopKeyTable = MakeTable();

// MOD_NOREPEAT: a key held down goes to its desktop once.
void TDesktopKeys::Hold() noexcept {
  for (std::size_t I = 0; I < DesktopKeyCount; ++I) {
    if (FHeld[I]) continue;
    FHeld[I] = RegisterHotKey(FBar, FirstHotKeyId + static_cast<int>(I), DesktopKeyModifiers | MOD_NOREPEAT,
                              DesktopKeyTable[I].VirtualKey) != FALSE;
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
  return DesktopKeyTable[Index];
}
