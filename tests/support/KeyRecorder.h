// Records synthesised keystrokes with a low-level keyboard hook on its own thread.
#pragma once

#include <windows.h>

#include <mutex>
#include <thread>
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
  ~KeyRecorder();

  bool Hooked() const noexcept { return FHooked; }
  std::vector<KeyEvent> Events() const;
  void Clear();
  // Waits until at least Count events have been seen or the time-out passes.
  bool WaitForEvents(size_t Count, DWORD TimeoutMs) const;

 private:
  static LRESULT CALLBACK HookProc(int Code, WPARAM WParam, LPARAM LParam) noexcept;
  void Run(HANDLE Ready);

  mutable std::mutex FLock;
  std::vector<KeyEvent> FEvents;
  std::thread FThread;
  DWORD FThreadId = 0;
  bool FHooked = false;
};

}  // namespace TestSupport
