// Another program for the tests: shows one window titled by its first argument and takes the
// foreground. "Title [EXIT_CODE]" shows an ordinary window and exits, when closed, with that
// code; "Title popup X Y W H" shows a borderless window on that screen rectangle, as a
// full-screen video or game does; "Title maximised" shows an ordinary window maximised;
// "Title selfdrawn" shows one maximised whose client area is the whole window, as browsers do
// that draw their own title bar.
#include <windows.h>

#include <shellapi.h>
#include <cwchar>

namespace {
int ExitCode = 0;
bool DrawsOwnFrame = false;

LRESULT CALLBACK FixtureProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
  if (Msg == WM_NCCALCSIZE && WParam && DrawsOwnFrame) return 0;
  if (Msg == WM_DESTROY) {
    PostQuitMessage(ExitCode);
    return 0;
  }
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

HWND CreateFixtureWindow(HINSTANCE Instance, const wchar_t* ClassName, LPWSTR* Args, int Count) {
  const wchar_t* Title = Count > 1 ? Args[1] : L"Fixture";
  const wchar_t* Shape = Count > 2 ? Args[2] : L"";
  if (std::wcscmp(Shape, L"popup") == 0)
    return Count < 7 ? nullptr
                     : CreateWindowExW(0, ClassName, Title, WS_POPUP, _wtoi(Args[3]), _wtoi(Args[4]), _wtoi(Args[5]),
                                       _wtoi(Args[6]), nullptr, nullptr, Instance, nullptr);
  DrawsOwnFrame = std::wcscmp(Shape, L"selfdrawn") == 0;
  if (std::wcscmp(Shape, L"maximised") != 0 && !DrawsOwnFrame) ExitCode = _wtoi(Shape);
  return CreateWindowExW(0, ClassName, Title, WS_OVERLAPPEDWINDOW, 300, 300, 400, 300, nullptr, nullptr, Instance,
                         nullptr);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int) {
  int Count = 0;
  LPWSTR* Args = CommandLineToArgvW(GetCommandLineW(), &Count);
  if (!Args) return 2;
  WNDCLASSW Class{};
  Class.lpfnWndProc = FixtureProc;
  Class.hInstance = Instance;
  Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  Class.lpszClassName = L"MorvaneTestFixture";
  RegisterClassW(&Class);
  HWND Wnd = CreateFixtureWindow(Instance, Class.lpszClassName, Args, Count);
  const bool Maximised = Count > 2 && (std::wcscmp(Args[2], L"maximised") == 0 || DrawsOwnFrame);
  LocalFree(Args);
  if (!Wnd) return 2;
  ShowWindow(Wnd, Maximised ? SW_SHOWMAXIMIZED : SW_SHOW);
  SetForegroundWindow(Wnd);
  MSG Msg;
  int Result = 0;
  while ((Result = GetMessageW(&Msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  return Result == 0 ? static_cast<int>(Msg.wParam) : 1;
}
