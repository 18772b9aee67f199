// Another program for the tests and the benchmarks: an ordinary window titled by its first
// argument, with two text fields, that takes the foreground and then does on command what typing
// and the system do to a program in front (FieldsWindow.h).
#include "tests/support/FieldsWindow.h"

#include <shellapi.h>

namespace {

using namespace TestSupport;

constexpr DWORD OrdinaryStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN;
HWND Fields[2] = {};
int Focused = 0;
int Caret = 0;
RECT Ordinary{};

void CoverMonitor(HWND Wnd, bool Cover) {
  if (!Cover) {
    SetWindowLongPtrW(Wnd, GWL_STYLE, OrdinaryStyle);
    SetWindowPos(Wnd, nullptr, Ordinary.left, Ordinary.top, Ordinary.right - Ordinary.left,
                 Ordinary.bottom - Ordinary.top, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  GetWindowRect(Wnd, &Ordinary);
  GetMonitorInfoW(MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST), &Info);
  const RECT& Monitor = Info.rcMonitor;
  SetWindowLongPtrW(Wnd, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  SetWindowPos(Wnd, nullptr, Monitor.left, Monitor.top, Monitor.right - Monitor.left, Monitor.bottom - Monitor.top,
               SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Obey(HWND Wnd, UINT Command, WPARAM WParam) {
  switch (Command) {
    case fcMoveFocus:
      Focused = 1 - Focused;
      SetFocus(Fields[Focused]);
      break;
    case fcMoveCaret: {
      const int Length = GetWindowTextLengthW(Fields[Focused]);
      Caret = Length > 0 ? (Caret + 1) % (Length + 1) : 0;
      SendMessageW(Fields[Focused], EM_SETSEL, Caret, Caret);
      NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, Fields[Focused], OBJID_CARET, CHILDID_SELF);
      break;
    }
    case fcRaiseForeground:
      NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, Wnd, OBJID_WINDOW, CHILDID_SELF);
      break;
    case fcCoverMonitor:
      CoverMonitor(Wnd, WParam != 0);
      break;
    default:
      return;
  }
  NotifyWinEvent(FieldsDoneEvent, Wnd, OBJID_WINDOW, CHILDID_SELF);
}

LRESULT CALLBACK FieldsProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
  if (Msg >= fcMoveFocus && Msg <= fcCoverMonitor) {
    Obey(Wnd, Msg, WParam);
    return 0;
  }
  if (Msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int) {
  int Count = 0;
  LPWSTR* Args = CommandLineToArgvW(GetCommandLineW(), &Count);
  if (!Args) return 2;
  WNDCLASSW Class{};
  Class.lpfnWndProc = FieldsProc;
  Class.hInstance = Instance;
  Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  Class.lpszClassName = L"MorvaneTestFields";
  RegisterClassW(&Class);
  HWND Wnd = CreateWindowExW(0, Class.lpszClassName, Count > 1 ? Args[1] : L"Fields", OrdinaryStyle & ~WS_VISIBLE, 300,
                             300, 400, 300, nullptr, nullptr, Instance, nullptr);
  LocalFree(Args);
  if (!Wnd) return 2;
  for (int I = 0; I < 2; ++I)
    Fields[I] = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", I == 0 ? L"The first field" : L"The second field",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 20, 20 + 50 * I, 340, 30, Wnd,
                                nullptr, Instance, nullptr);
  ShowWindow(Wnd, SW_SHOW);
  SetForegroundWindow(Wnd);
  SetFocus(Fields[0]);
  MSG Msg;
  int Result = 0;
  while ((Result = GetMessageW(&Msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  return Result == 0 ? static_cast<int>(Msg.wParam) : 1;
}
