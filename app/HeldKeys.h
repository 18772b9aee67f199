// Synthesised keys held down for as long as the object lives, released in reverse order.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

// Where a key-down or key-up goes: the system's input, or a stand-in for it.
using TKeySender = std::function<void(BYTE VirtualKey, bool Down)>;

class THeldKeys {
 public:
  // The keys go to the system's input.
  THeldKeys();
  explicit THeldKeys(TKeySender Sender) : FSender(std::move(Sender)) {}
  THeldKeys(const THeldKeys&) = delete;
  THeldKeys& operator=(const THeldKeys&) = delete;
  ~THeldKeys();

  // Sends the key-down; its key-up follows when the object goes, also when an error passes.
  void Press(BYTE VirtualKey);

 private:
  TKeySender FSender;
  std::array<BYTE, 4> FKeys{};
  std::size_t FCount = 0;
};
