// A stand-in program for the test-support tests: shows one window titled by its
// first argument and exits, when closed, with the code given as its second.
#include <windows.h>

#include <shellapi.h>
#include <cwchar>

namespace {
int ExitCode = 0;

LRESULT CALLBACK FixtureProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
  if (Msg == WM_DESTROY) {
    PostQuitMessage(ExitCode);
    return 0;
  }
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int) {
  int Count = 0;
  LPWSTR* Args = CommandLineToArgvW(GetCommandLineW(), &Count);
  const wchar_t* Title = Count > 1 ? Args[1] : L"Fixture";
  ExitCode = Count > 2 ? _wtoi(Args[2]) : 0;
  WNDCLASSW Class{};
  Class.lpfnWndProc = FixtureProc;
  Class.hInstance = Instance;
  Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  Class.lpszClassName = L"MorvaneTestFixture";
  RegisterClassW(&Class);
  HWND Wnd = CreateWindowExW(0, Class.lpszClassName, Title, WS_OVERLAPPEDWINDOW, 300, 300, 400, 300, nullptr, nullptr,
                             Instance, nullptr);
  LocalFree(Args);
  ShowWindow(Wnd, SW_SHOW);
  SetForegroundWindow(Wnd);
  MSG Msg;
  int Result = 0;
  while ((Result = GetMessageW(&Msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  return Result == 0 ? static_cast<int>(Msg.wParam) : 1;
}
