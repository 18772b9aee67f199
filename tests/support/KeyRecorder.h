// Records synthesised keystrokes with a low-level keyboard hook on its own thread.
#pragma once

#include "tests/support/KeyboardHookThread.h"

#include <windows.h>

#include <mutex>
#include <vector>

namespace TestSupport {

struct KeyEvent {
  DWORD VirtualKey = 0;
  bool Down = false;
  DWORD Time = 0;  // the event's time stamp in milliseconds
};

class KeyRecorder {
 public:
  KeyRecorder();  // the hook is in place when the constructor returns
  KeyRecorder(const KeyRecorder&) = delete;
  KeyRecorder& operator=(const KeyRecorder&) = delete;

  bool Hooked() const noexcept { return FHook.Hooked(); }
  std::vector<KeyEvent> Events() const;
  void Clear();
  // Waits until at least Count events have been seen or the time-out passes.
  bool WaitForEvents(size_t Count, DWORD TimeoutMs) const;

 private:
  mutable std::mutex FLock;
  std::vector<KeyEvent> FEvents;
  TKeyboardHookThread FHook;  // last: it adds to the events
};

}  // namespace TestSupport
