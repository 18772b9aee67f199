#include "desktops/HeldKeys.h"

#include "desktops/WholeShortcut.h"

#include <stdexcept>

namespace {

void SendKey(BYTE VirtualKey, bool Down) { keybd_event(VirtualKey, 0, Down ? 0 : KEYEVENTF_KEYUP, SynthesisedKeyMark); }

}  // namespace

THeldKeys::~THeldKeys() {
  while (FCount > 0) SendKey(FKeys[--FCount], false);
}

void THeldKeys::Press(BYTE VirtualKey) {
  // Refused before the key goes down, so every key that is down has its place for the key-up.
  if (FCount == FKeys.size()) throw std::length_error("Too many keys held at once.");
  FKeys[FCount++] = VirtualKey;
  SendKey(VirtualKey, true);
}
