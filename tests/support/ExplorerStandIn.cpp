#include "tests/support/ExplorerStandIn.h"

#include "common/WinHandle.h"

#include <vector>

namespace TestSupport {

namespace {

// The hook procedure has no context argument; one stand-in hooks at a time.
TExplorerStandIn* ActiveStandIn = nullptr;

// Posted by the hook to its own thread: the registry is written after the hook has returned,
// as the system allows a hook only a short time.
constexpr UINT MoveMessage = WM_APP + 1;

}  // namespace

TExplorerStandIn::TExplorerStandIn(TDesktopLayout Layout) : FLayout(Layout) {
  Win::KernelHandle Ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  FThread = std::thread([this, Event = Ready.Get()] { Run(Event); });
  WaitForSingleObject(Ready.Get(), 10000);
}

TExplorerStandIn::~TExplorerStandIn() {
  if (FThreadId) PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
  if (FThread.joinable()) FThread.join();
}

void TExplorerStandIn::Run(HANDLE Ready) {
  MSG Msg;
  PeekMessageW(&Msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // makes the thread's queue
  FThreadId = GetCurrentThreadId();
  ActiveStandIn = this;
  Win::HookHandle Hook(SetWindowsHookExW(WH_KEYBOARD_LL, HookProc, GetModuleHandleW(nullptr), 0));
  FHooked = static_cast<bool>(Hook);
  SetEvent(Ready);
  while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {
    if (!Msg.hwnd && Msg.message == MoveMessage)
      Move(Msg.wParam == VK_RIGHT ? 1 : -1);
    else
      DispatchMessageW(&Msg);
  }
  Hook.Reset();
  ActiveStandIn = nullptr;
}

LRESULT CALLBACK TExplorerStandIn::HookProc(int Code, WPARAM WParam, LPARAM LParam) noexcept {
  if (Code == HC_ACTION && ActiveStandIn) {
    const auto& Info = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(LParam);
    ActiveStandIn->See(Info.vkCode, WParam == WM_KEYDOWN || WParam == WM_SYSKEYDOWN);
  }
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

void TExplorerStandIn::See(DWORD VirtualKey, bool Down) {
  switch (VirtualKey) {
    case VK_LWIN:
    case VK_RWIN:
      FWinDown = Down;
      break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
      FCtrlDown = Down;
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (Down && FWinDown && FCtrlDown) PostThreadMessageW(FThreadId, MoveMessage, VirtualKey, 0);
      break;
  }
}

void TExplorerStandIn::Move(int Direction) {
  const std::vector<GUID> List = ReadDesktopList();
  const int Current = ReadCurrentDesktop(FLayout).value_or(0);
  const int Next = Current + Direction;
  if (!List.empty() && Next >= 0 && Next < static_cast<int>(List.size())) {
    const GUID& Id = List[static_cast<std::size_t>(Next)];
    if (RegSetKeyValueW(HKEY_CURRENT_USER, CurrentDesktopKeyPath(FLayout).c_str(), L"CurrentVirtualDesktop", REG_BINARY,
                        &Id, sizeof(Id)) == ERROR_SUCCESS)
      ++FSwitches;
  }
  ++FShortcuts;
}

}  // namespace TestSupport
