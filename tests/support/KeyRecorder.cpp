#include "tests/support/KeyRecorder.h"

namespace TestSupport {

KeyRecorder::KeyRecorder()
    : FHook([this](const KBDLLHOOKSTRUCT& Key, bool Down) {
        std::lock_guard Guard(FLock);
        FEvents.push_back({Key.vkCode, Down, Key.time});
      }) {}

std::vector<KeyEvent> KeyRecorder::Events() const {
  std::lock_guard Guard(FLock);
  return FEvents;
}

void KeyRecorder::Clear() {
  std::lock_guard Guard(FLock);
  FEvents.clear();
}

bool KeyRecorder::WaitForEvents(size_t Count, DWORD TimeoutMs) const {
  const ULONGLONG Deadline = GetTickCount64() + TimeoutMs;
  for (;;) {
    {
      std::lock_guard Guard(FLock);
      if (FEvents.size() >= Count) return true;
    }
    if (GetTickCount64() >= Deadline) return false;
    Sleep(10);
  }
}

}  // namespace TestSupport
