#include "system/AppBar.h"

#include <shellapi.h>

namespace {

APPBARDATA AppBarData(HWND Wnd, UINT Message = 0) noexcept {
  APPBARDATA Data{};
  Data.cbSize = sizeof(Data);
  Data.hWnd = Wnd;
  Data.uCallbackMessage = Message;
  return Data;
}

}  // namespace

void Win::RemoveAppBar(HWND Wnd) noexcept {
  APPBARDATA Data = AppBarData(Wnd);
  SHAppBarMessage(ABM_REMOVE, &Data);
}

// Without ABM_SETPOS the bar claims no edge of the screen: the work area stays as it is.
Win::AppBarRegistration RegisterAppBar(HWND Wnd, UINT Message) noexcept {
  APPBARDATA Data = AppBarData(Wnd, Message);
  return Win::AppBarRegistration(Wnd && SHAppBarMessage(ABM_NEW, &Data) ? Wnd : nullptr);
}
