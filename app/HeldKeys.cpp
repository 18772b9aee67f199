#include "app/HeldKeys.h"

#include <stdexcept>

THeldKeys::~THeldKeys() {
  while (FCount > 0) keybd_event(FKeys[--FCount], 0, KEYEVENTF_KEYUP, 0);
}

void THeldKeys::Press(BYTE VirtualKey) {
  // Refused before the key goes down, so every key that is down has its place for the key-up.
  if (FCount == FKeys.size()) throw std::length_error("Too many keys held at once.");
  FKeys[FCount++] = VirtualKey;
  keybd_event(VirtualKey, 0, 0, 0);
}
