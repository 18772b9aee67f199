#include "tests/support/KeyRecorder.h"

#include "common/WinHandle.h"

namespace TestSupport {

namespace {
// The hook procedure has no context argument; one recorder hooks at a time.
KeyRecorder* ActiveRecorder = nullptr;
}  // namespace

KeyRecorder::KeyRecorder() {
  Win::KernelHandle Ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  FThread = std::thread([this, Event = Ready.Get()] { Run(Event); });
  WaitForSingleObject(Ready.Get(), 10000);
}

KeyRecorder::~KeyRecorder() {
  if (FThreadId) PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
  if (FThread.joinable()) FThread.join();
}

void KeyRecorder::Run(HANDLE Ready) {
  MSG Msg;
  PeekMessageW(&Msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // makes the thread's queue
  FThreadId = GetCurrentThreadId();
  ActiveRecorder = this;
  Win::HookHandle Hook(SetWindowsHookExW(WH_KEYBOARD_LL, HookProc, GetModuleHandleW(nullptr), 0));
  FHooked = static_cast<bool>(Hook);
  SetEvent(Ready);
  while (GetMessageW(&Msg, nullptr, 0, 0) > 0) DispatchMessageW(&Msg);
  Hook.Reset();
  ActiveRecorder = nullptr;
}

LRESULT CALLBACK KeyRecorder::HookProc(int Code, WPARAM WParam, LPARAM LParam) noexcept {
  if (Code == HC_ACTION && ActiveRecorder) {
    const auto& Info = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(LParam);
    const bool Down = WParam == WM_KEYDOWN || WParam == WM_SYSKEYDOWN;
    std::lock_guard Guard(ActiveRecorder->FLock);
    ActiveRecorder->FEvents.push_back({Info.vkCode, Down, Info.time});
  }
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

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
