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

// Whether keys of this process's own were down at a message's time (GetMessageTime): the bar's
// held Win and Ctrl with a user's Alt and digit make one of its hotkeys, which the system posts
// while they are down and the thread takes once they are up.
bool OwnKeysHeldAt(DWORD MessageTime) noexcept;
