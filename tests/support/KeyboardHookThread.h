// A low-level keyboard hook on a thread of its own, which sees every key this process or any
// other sends, in order. The keys pass on unchanged.
#pragma once

#include <windows.h>

#include <functional>
#include <thread>

namespace TestSupport {

class TKeyboardHookThread {
 public:
  using TKeyHandler = std::function<void(const KBDLLHOOKSTRUCT& Key, bool Down)>;
  using TMessageHandler = std::function<void(const MSG& Message)>;

  // OnKey runs on the hook's thread for every key, OnThreadMessage for every message posted to
  // that thread (see Post). The hook is in place when the constructor returns.
  explicit TKeyboardHookThread(TKeyHandler OnKey, TMessageHandler OnThreadMessage = {});
  TKeyboardHookThread(const TKeyboardHookThread&) = delete;
  TKeyboardHookThread& operator=(const TKeyboardHookThread&) = delete;
  ~TKeyboardHookThread();

  bool Hooked() const noexcept { return FHooked; }
  // For work that must not run inside the hook, which the system allows only a short time.
  void Post(UINT Message, WPARAM WParam) const noexcept;

 private:
  static LRESULT CALLBACK HookProc(int Code, WPARAM WParam, LPARAM LParam) noexcept;
  void Run(HANDLE Ready);

  TKeyHandler FOnKey;
  TMessageHandler FOnThreadMessage;
  DWORD FThreadId = 0;
  bool FHooked = false;
  std::thread FThread;  // last: it runs on the members above
};

}  // namespace TestSupport
