// A stand-in for another program's big window: "popup X Y W H" shows a borderless window on that
// screen rectangle, as a full-screen video or game does; "maximised" shows an ordinary window
// maximised. The first argument is the title. It takes the foreground and runs until closed.
#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace {

LRESULT CALLBACK CoverProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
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
  if (!Args || Count < 3) return 2;
  const bool Popup = std::wcscmp(Args[2], L"popup") == 0;
  if (Popup && Count < 7) return 2;
  WNDCLASSW Class{};
  Class.lpfnWndProc = CoverProc;
  Class.hInstance = Instance;
  Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  Class.lpszClassName = L"MorvaneTestCover";
  RegisterClassW(&Class);
  HWND Wnd = Popup ? CreateWindowExW(0, Class.lpszClassName, Args[1], WS_POPUP, _wtoi(Args[3]), _wtoi(Args[4]),
                                     _wtoi(Args[5]), _wtoi(Args[6]), nullptr, nullptr, Instance, nullptr)
                   : CreateWindowExW(0, Class.lpszClassName, Args[1], WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, nullptr,
                                     nullptr, Instance, nullptr);
  LocalFree(Args);
  if (!Wnd) return 1;
  ShowWindow(Wnd, Popup ? SW_SHOW : SW_SHOWMAXIMIZED);
  SetForegroundWindow(Wnd);
  MSG Msg;
  while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  return 0;
}
