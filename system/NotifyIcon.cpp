#include "system/NotifyIcon.h"

#include "ui/Dpi.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

namespace {

// The id that, with the owner window, names the icon where the GUID is refused.
constexpr UINT OwnerIconId = 1;
constexpr UINT ShownFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
// Explorer's message to every top-level window once its taskbar is there again.
constexpr wchar_t TaskbarCreatedMessage[] = L"TaskbarCreated";
constexpr wchar_t TaskbarClass[] = L"Shell_TrayWnd";

}  // namespace

bool TSystemNotifyIconShell::NotifyIcon(DWORD Message, NOTIFYICONDATAW& Data) {
  return Shell_NotifyIconW(Message, &Data) != FALSE;
}

bool TSystemNotifyIconShell::AllowMessage(HWND Window, UINT Message) {
  return ChangeWindowMessageFilterEx(Window, Message, MSGFLT_ALLOW, nullptr) != FALSE;
}

int NotifyIconSize() noexcept {
  const HWND Taskbar = FindWindowW(TaskbarClass, nullptr);
  return Ui::SystemMetricForDpi(SM_CXSMICON, Taskbar ? Ui::WindowDpi(Taskbar) : Ui::SystemDpi());
}

TNotifyIcon::TNotifyIcon(HWND Owner, const GUID& Id, UINT CallbackMessage, TNotifyIconShell& Shell)
    : FOwner(Owner),
      FId(Id),
      FCallbackMessage(CallbackMessage),
      FShell(Shell),
      FTaskbarCreated(RegisterWindowMessageW(TaskbarCreatedMessage)) {
  // Explorer runs at medium integrity, and the system drops its registered messages to a copy
  // that runs elevated unless the window lets them in.
  if (FTaskbarCreated) FShell.AllowMessage(FOwner, FTaskbarCreated);
}

void TNotifyIcon::Hide() {
  StopRetries();
  if (FShown) Call(NIM_DELETE, 0);
  FShown = false;
  FPicture.Reset();
}

void TNotifyIcon::Show(Win::IconHandle Picture, const std::wstring& Tip) {
  // Destroyed at the end, once the shell holds the new picture.
  const Win::IconHandle Previous = std::exchange(FPicture, std::move(Picture));
  FTip = Tip;
  if (FShown && Call(NIM_MODIFY, ShownFlags)) return;
  // The tries start over at the first picture and for an icon that went without Explorer's word.
  TryAdd(!Previous || FShown);
}

std::optional<LRESULT> TNotifyIcon::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == FTaskbarCreated && FTaskbarCreated) {
    // The icons of the Explorer that ended are gone with it.
    if (FPicture) TryAdd(true);
    if (OnTaskbarCreated) OnTaskbarCreated();
    return 0;
  }
  if (Msg == WM_TIMER && WParam == NotifyIconRetryTimerId) {
    RetryTimer();
    return 0;
  }
  if (Msg != FCallbackMessage) return std::nullopt;
  // Version 4 carries the event in the low word and the point where it happened in WParam; the
  // older callbacks carry the mouse's message alone. The key went to Explorer, so only the
  // keyboard's own state tells whether it is the menu key.
  const UINT Event = FVersion4 ? LOWORD(LParam) : static_cast<UINT>(LParam);
  switch (FClicks.Decide(FVersion4, Event, GetAsyncKeyState(VK_APPS) < 0)) {
    case naSelect:
      if (OnSelect) OnSelect();
      break;
    case naMenu: {
      POINT At{GET_X_LPARAM(WParam), GET_Y_LPARAM(WParam)};
      if (!FVersion4) GetCursorPos(&At);
      if (OnMenu) OnMenu(At);
      break;
    }
    default:
      break;
  }
  return 0;
}

NOTIFYICONDATAW TNotifyIcon::Data(UINT Flags) const {
  NOTIFYICONDATAW Data{};
  Data.cbSize = sizeof(Data);
  Data.hWnd = FOwner;
  Data.uID = OwnerIconId;
  Data.uFlags = Flags;
  if (FByGuid) {
    Data.uFlags |= NIF_GUID;
    Data.guidItem = FId;
  }
  Data.uCallbackMessage = FCallbackMessage;
  Data.hIcon = FPicture.Get();
  // A longer tip is cut, as the shell keeps no more.
  const std::size_t Length = std::min(FTip.size(), std::size(Data.szTip) - 1);
  std::copy_n(FTip.c_str(), Length, Data.szTip);
  Data.uVersion = NOTIFYICON_VERSION_4;
  return Data;
}

bool TNotifyIcon::Call(DWORD Message, UINT Flags) {
  NOTIFYICONDATAW IconData = Data(Flags);
  return FShell.NotifyIcon(Message, IconData);
}

// An icon left under the GUID by a copy that ended without taking it away is taken away first;
// where the GUID is refused even so, the icon goes by the owner's id.
bool TNotifyIcon::Add() {
  FByGuid = true;
  bool Added = Call(NIM_ADD, ShownFlags) || (Call(NIM_DELETE, 0) && Call(NIM_ADD, ShownFlags));
  if (!Added) {
    FByGuid = false;
    Added = Call(NIM_ADD, ShownFlags);
  }
  // A shell that refuses version 4 goes on with the older callbacks.
  FVersion4 = Added && Call(NIM_SETVERSION, 0);
  return Added;
}

void TNotifyIcon::TryAdd(bool FreshTries) {
  const bool Added = Add();
  if (Added) {
    StopRetries();
  } else if (FreshTries) {
    FRetry = 0;
    SetTimer(FOwner, NotifyIconRetryTimerId, NotifyIconRetryDelays[0], nullptr);
  }
  if (Added == FShown) return;
  FShown = Added;
  if (OnShownChange) OnShownChange();
}

void TNotifyIcon::RetryTimer() {
  if (!FRetry) {
    KillTimer(FOwner, NotifyIconRetryTimerId);
    return;
  }
  const std::size_t Next = *FRetry + 1;
  TryAdd(false);
  if (!FRetry) return;
  if (Next == std::size(NotifyIconRetryDelays)) {
    StopRetries();
    return;
  }
  FRetry = Next;
  SetTimer(FOwner, NotifyIconRetryTimerId, NotifyIconRetryDelays[Next], nullptr);
}

void TNotifyIcon::StopRetries() {
  if (!FRetry) return;
  FRetry.reset();
  KillTimer(FOwner, NotifyIconRetryTimerId);
}
