#include "tests/support/KeyboardHookThread.h"

#include "common/WinHandle.h"

namespace TestSupport {

namespace {
// The hook procedure has no context argument, but runs on the thread that set the hook.
thread_local TKeyboardHookThread* ThreadsHook = nullptr;
}  // namespace

TKeyboardHookThread::TKeyboardHookThread(TKeyHandler OnKey, TMessageHandler OnThreadMessage)
    : FOnKey(std::move(OnKey)), FOnThreadMessage(std::move(OnThreadMessage)) {
  Win::KernelHandle Ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  FThread = std::thread([this, Event = Ready.Get()] { Run(Event); });
  WaitForSingleObject(Ready.Get(), 10000);
}

TKeyboardHookThread::~TKeyboardHookThread() {
  if (FThreadId) PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
  if (FThread.joinable()) FThread.join();
}

void TKeyboardHookThread::Post(UINT Message, WPARAM WParam) const noexcept {
  PostThreadMessageW(FThreadId, Message, WParam, 0);
}

void TKeyboardHookThread::Run(HANDLE Ready) {
  MSG Msg;
  PeekMessageW(&Msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // makes the thread's queue
  FThreadId = GetCurrentThreadId();
  ThreadsHook = this;
  Win::HookHandle Hook(SetWindowsHookExW(WH_KEYBOARD_LL, HookProc, GetModuleHandleW(nullptr), 0));
  FHooked = static_cast<bool>(Hook);
  SetEvent(Ready);
  while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {
    if (!Msg.hwnd && FOnThreadMessage)
      FOnThreadMessage(Msg);
    else
      DispatchMessageW(&Msg);
  }
}

LRESULT CALLBACK TKeyboardHookThread::HookProc(int Code, WPARAM WParam, LPARAM LParam) noexcept {
  if (Code == HC_ACTION && ThreadsHook)
    ThreadsHook->FOnKey(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(LParam),
                        WParam == WM_KEYDOWN || WParam == WM_SYSKEYDOWN);
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

}  // namespace TestSupport
