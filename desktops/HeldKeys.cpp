#include "desktops/HeldKeys.h"

#include "desktops/WholeShortcut.h"

#include <stdexcept>

namespace {

// The last time keys were held, on the tick count's clock: from the first key-down sent to the
// last key-up sent, open while keys are down. Guards can nest; the span is theirs together.
int HeldGuards = 0;
bool AnySpan = false;
DWORD HeldSince = 0;
DWORD HeldUntil = 0;

void SendKey(BYTE VirtualKey, bool Down) { keybd_event(VirtualKey, 0, Down ? 0 : KEYEVENTF_KEYUP, SynthesisedKeyMark); }

}  // namespace

THeldKeys::~THeldKeys() {
  if (FCount == 0) return;
  while (FCount > 0) SendKey(FKeys[--FCount], false);
  if (--HeldGuards == 0) HeldUntil = GetTickCount();
}

void THeldKeys::Press(BYTE VirtualKey) {
  // Refused before the key goes down, so every key that is down has its place for the key-up.
  if (FCount == FKeys.size()) throw std::length_error("Too many keys held at once.");
  if (FCount == 0 && HeldGuards++ == 0) {
    HeldSince = GetTickCount();
    AnySpan = true;
  }
  FKeys[FCount++] = VirtualKey;
  SendKey(VirtualKey, true);
}

// The differences on the clock keep their order across its wrap after 49.7 days.
bool OwnKeysHeldAt(DWORD MessageTime) noexcept {
  if (!AnySpan) return false;
  const DWORD SinceStart = MessageTime - HeldSince;
  if (HeldGuards > 0) return SinceStart < 0x80000000u;
  return SinceStart <= HeldUntil - HeldSince;
}
