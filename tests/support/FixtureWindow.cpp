// Another program for the tests: shows one window titled by its first argument and takes the
// foreground. "Title [EXIT_CODE]" shows an ordinary window and exits, when closed, with that
// code; "Title popup X Y W H" shows a borderless window on that screen rectangle, as a
// full-screen video or game does; "Title maximised" shows an ordinary window maximised;
// "Title selfdrawn" shows one maximised whose client area is the whole window, as browsers do
// that draw their own title bar; "Title covered" shows an ordinary window that keeps the
// foreground while a tool window ("Title tool") and a minimised window ("Title minimised") of the
// same program stay above it; "Title modal" shows an ordinary window ("Title owner") disabled by
// the modal dialog it owns ("Title"), as a program asking "Save changes?" does.
#include <windows.h>

#include <shellapi.h>
#include <cwchar>
#include <string>

namespace {
int ExitCode = 0;
bool DrawsOwnFrame = false;
HWND Covered = nullptr;
HWND Covers[2] = {};

bool CoversAbove() {
  int Found = 0;
  for (HWND Wnd = GetWindow(Covered, GW_HWNDPREV); Wnd; Wnd = GetWindow(Wnd, GW_HWNDPREV))
    Found += Wnd == Covers[0] || Wnd == Covers[1];
  return Found == 2;
}

// Above the covered window, without taking the foreground from it.
void RaiseCovers() {
  for (HWND Wnd : Covers) SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CALLBACK FixtureProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
  if (Msg == WM_NCCALCSIZE && WParam && DrawsOwnFrame) return 0;
  // Wine restacks the windows a moment after they showed, the minimised one to the bottom,
  // without telling them.
  if (Msg == WM_TIMER && Wnd == Covered) {
    if (!CoversAbove()) RaiseCovers();
    return 0;
  }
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
  if (std::wcscmp(Shape, L"modal") == 0) {
    const HWND Owner = CreateWindowExW(0, ClassName, (std::wstring(Title) + L" owner").c_str(), WS_OVERLAPPEDWINDOW,
                                       300, 300, 400, 300, nullptr, nullptr, Instance, nullptr);
    ShowWindow(Owner, SW_SHOW);
    EnableWindow(Owner, FALSE);
    return CreateWindowExW(WS_EX_DLGMODALFRAME, ClassName, Title, WS_POPUP | WS_CAPTION | WS_SYSMENU, 360, 360, 300,
                           150, Owner, nullptr, Instance, nullptr);
  }
  DrawsOwnFrame = std::wcscmp(Shape, L"selfdrawn") == 0;
  if (std::wcscmp(Shape, L"maximised") != 0 && std::wcscmp(Shape, L"covered") != 0 && !DrawsOwnFrame)
    ExitCode = _wtoi(Shape);
  return CreateWindowExW(0, ClassName, Title, WS_OVERLAPPEDWINDOW, 300, 300, 400, 300, nullptr, nullptr, Instance,
                         nullptr);
}
void CoverWithInactiveWindows(HWND Wnd, HINSTANCE Instance, const wchar_t* ClassName, const std::wstring& Title) {
  Covers[0] = CreateWindowExW(0, ClassName, (Title + L" minimised").c_str(), WS_OVERLAPPEDWINDOW, 340, 340, 400, 300,
                              nullptr, nullptr, Instance, nullptr);
  Covers[1] = CreateWindowExW(WS_EX_TOOLWINDOW, ClassName, (Title + L" tool").c_str(), WS_OVERLAPPEDWINDOW, 320, 320,
                              200, 150, nullptr, nullptr, Instance, nullptr);
  ShowWindow(Covers[0], SW_SHOWMINNOACTIVE);
  ShowWindow(Covers[1], SW_SHOWNOACTIVATE);
  Covered = Wnd;
  RaiseCovers();
  SetTimer(Wnd, 1, 100, nullptr);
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
  const bool CoveredShape = Count > 2 && std::wcscmp(Args[2], L"covered") == 0;
  const std::wstring Title = Count > 1 ? Args[1] : L"Fixture";
  LocalFree(Args);
  if (!Wnd) return 2;
  ShowWindow(Wnd, Maximised ? SW_SHOWMAXIMIZED : SW_SHOW);
  SetForegroundWindow(Wnd);
  if (CoveredShape) CoverWithInactiveWindows(Wnd, Instance, Class.lpszClassName, Title);
  MSG Msg;
  int Result = 0;
  while ((Result = GetMessageW(&Msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  return Result == 0 ? static_cast<int>(Msg.wParam) : 1;
}
