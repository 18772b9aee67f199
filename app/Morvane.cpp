// Entry point: a plain window titled "Morvane" until the toolbar exists.
#include <windows.h>

namespace {

LRESULT CALLBACK MainWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
  if (Msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW Class{};
  Class.lpfnWndProc = MainWindowProc;
  Class.hInstance = Instance;
  Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  Class.lpszClassName = L"MorvaneMain";
  RegisterClassW(&Class);
  HWND Wnd = CreateWindowExW(WS_EX_TOOLWINDOW, Class.lpszClassName, L"Morvane", WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                             CW_USEDEFAULT, 200, 80, nullptr, nullptr, Instance, nullptr);
  ShowWindow(Wnd, SW_SHOW);
  MSG Msg;
  while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  return 0;
}
