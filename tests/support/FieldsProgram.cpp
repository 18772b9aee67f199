/*
 * Starts the fields program, brings its window to the foreground, and hooks that process's
 * FieldsDoneEvent out of context. Command sends a message, then pumps this thread's messages until
 * DoneProc, which that pumping runs, has counted one more event.
 */
#include "tests/support/FieldsProgram.h"

#include <utility>

namespace TestSupport {

namespace {

constexpr DWORD TimeoutMs = 5000;

// The commands of one thread reach one program at a time.
unsigned DoneEvents = 0;

void CALLBACK DoneProc(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) noexcept { ++DoneEvents; }

}  // namespace

std::optional<TFieldsProgram> TFieldsProgram::Start(const std::wstring& ExePath, const std::wstring& Title) {
  // The title is quoted so that it arrives as one argument.
  auto Process = TestProcess::Start(ExePath, L"\"" + Title + L"\"");
  if (!Process) return std::nullopt;
  HWND Wnd = Process->WaitForWindow(Title);
  if (!Wnd) return std::nullopt;
  const ULONGLONG Deadline = GetTickCount64() + TimeoutMs;
  while (GetForegroundWindow() != Wnd) {
    if (GetTickCount64() >= Deadline) return std::nullopt;
    // SetForegroundWindow may be refused, so it is retried after each 20 ms of pumping until the
    // deadline.
    SetForegroundWindow(Wnd);
    PumpMessages(20);
  }
  Win::WinEventHook Done(
      SetWinEventHook(FieldsDoneEvent, FieldsDoneEvent, nullptr, DoneProc, Process->Id(), 0, WINEVENT_OUTOFCONTEXT));
  if (!Done) return std::nullopt;
  return TFieldsProgram(std::move(*Process), Wnd, std::move(Done));
}

TFieldsProgram::TFieldsProgram(TestProcess Process, HWND Window, Win::WinEventHook Done) noexcept
    : FProcess(std::move(Process)), FWindow(Window), FDone(std::move(Done)) {}

bool TFieldsProgram::Command(TFieldsCommand Command, WPARAM WParam) {
  // Taken before sending, so any later increase belongs to this command.
  const unsigned Before = DoneEvents;
  DWORD_PTR Answer = 0;
  if (!SendMessageTimeoutW(FWindow, Command, WParam, 0, SMTO_NORMAL, TimeoutMs, &Answer)) return false;
  const ULONGLONG Deadline = GetTickCount64() + TimeoutMs;
  while (DoneEvents == Before) {
    const ULONGLONG Now = GetTickCount64();
    if (Now >= Deadline) return false;
    MSG Msg;
    while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&Msg);
      DispatchMessageW(&Msg);
    }
    // Wakes on any input or at the deadline. Out-of-context events arrive through this thread's
    // queue and run DoneProc in the pump above.
    if (DoneEvents == Before)
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(Deadline - Now), QS_ALLINPUT);
  }
  return true;
}

}  // namespace TestSupport
