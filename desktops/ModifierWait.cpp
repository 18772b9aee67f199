#include "desktops/ModifierWait.h"

namespace {

// Among the bar's timers; the step timer has 0x4D56.
constexpr UINT_PTR ModifierTimerId = 0x4D57;
constexpr UINT ModifierPollMs = 20;

}  // namespace

bool HotKeyModifiersDown() noexcept {
  for (const int Key : {VK_CONTROL, VK_LWIN, VK_RWIN, VK_MENU})
    if (GetAsyncKeyState(Key) < 0) return true;
  return false;
}

bool TModifierWait::Start() noexcept {
  Stop();
  if (!HotKeyModifiersDown()) return true;
  FSince = GetTickCount64();
  FWaiting = SetTimer(FBar, ModifierTimerId, ModifierPollMs, nullptr) != 0;
  return false;
}

void TModifierWait::Stop() noexcept {
  if (!FWaiting) return;
  KillTimer(FBar, ModifierTimerId);
  FWaiting = false;
}

TModifierTick TModifierWait::HandleTimer(WPARAM TimerId) noexcept {
  if (TimerId != ModifierTimerId) return mtNotOurs;
  if (!FWaiting) return mtGaveUp;
  if (!HotKeyModifiersDown()) {
    Stop();
    return mtUp;
  }
  if (GetTickCount64() - FSince < ModifierWaitMs) return mtStillDown;
  Stop();
  return mtGaveUp;
}
