// Synthesised keys held down for as long as the object lives, released in reverse order.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

class THeldKeys {
 public:
  THeldKeys() = default;
  THeldKeys(const THeldKeys&) = delete;
  THeldKeys& operator=(const THeldKeys&) = delete;
  ~THeldKeys();

  // Sends the key-down; its key-up follows when the object goes, also when an error passes.
  void Press(BYTE VirtualKey);

 private:
  std::array<BYTE, 4> FKeys{};
  std::size_t FCount = 0;
};
