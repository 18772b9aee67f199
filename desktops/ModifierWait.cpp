#include "desktops/ModifierWait.h"

#include <initializer_list>

namespace {

constexpr UINT ModifierPollMs = 20;

// Ctrl, either Win or Alt down now, as the system's input reads them.
bool HotKeyModifiersDown() noexcept {
  for (const int Key : {VK_CONTROL, VK_LWIN, VK_RWIN, VK_MENU})
    if (GetAsyncKeyState(Key) < 0) return true;
  return false;
}

}  // namespace

bool TModifierWait::Start() noexcept {
  Stop();
  if (!HotKeyModifiersDown()) return true;
  FSince = GetTickCount64();
  FWaiting = SetTimer(FBar, TimerId, ModifierPollMs, nullptr) != 0;
  return false;
}

void TModifierWait::Stop() noexcept {
  if (!FWaiting) return;
  KillTimer(FBar, TimerId);
  FWaiting = false;
}

TModifierTick TModifierWait::HandleTimer(WPARAM Timer) noexcept {
  if (Timer != TimerId) return mtNotOurs;
  if (!FWaiting) return mtGaveUp;
  if (!HotKeyModifiersDown()) {
    Stop();
    return mtUp;
  }
  if (GetTickCount64() - FSince < ModifierWaitMs) return mtStillDown;
  Stop();
  return mtGaveUp;
}
