/*
 * Registers a window class under the taskbar's class name, makes one hidden popup of it in this
 * process and raises it to the top of the z-order, so a FindWindow lookup of that class reaches it
 * before the shell's. Its window procedure answers every WM_COPYDATA with FALSE and counts it on
 * the object found through the window's user data; other messages go to the default procedure.
 */
#include "tests/support/RefusingTaskbar.h"

namespace TestSupport {

namespace {
constexpr wchar_t TaskbarClass[] = L"Shell_TrayWnd";
}  // namespace

TRefusingTaskbar::TRefusingTaskbar() {
  WNDCLASSW Class{};
  Class.lpfnWndProc = WindowProc;
  Class.hInstance = GetModuleHandleW(nullptr);
  Class.lpszClassName = TaskbarClass;
  FClass = RegisterClassW(&Class);
  if (!FClass) return;
  FWindow.Reset(CreateWindowExW(WS_EX_TOOLWINDOW, TaskbarClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                Class.hInstance, nullptr));
  if (!FWindow) return;
  // Until this pointer is stored, messages reaching WindowProc, such as those sent during
  // creation, find no object and are not counted.
  SetWindowLongPtrW(FWindow.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // FindWindow goes down the z-order; the shell's own window of the class is older.
  SetWindowPos(FWindow.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TRefusingTaskbar::~TRefusingTaskbar() {
  FWindow.Reset();
  if (FClass) UnregisterClassW(TaskbarClass, GetModuleHandleW(nullptr));
}

bool TRefusingTaskbar::Asked() const noexcept { return FWindow && FindWindowW(TaskbarClass, nullptr) == FWindow.Get(); }

LRESULT CALLBACK TRefusingTaskbar::WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_COPYDATA) {
    // A null user-data value means the object is not yet attached, so the message is refused
    // without being counted.
    if (auto* Self = reinterpret_cast<TRefusingTaskbar*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA))) ++Self->FRefused;
    return FALSE;
  }
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

}  // namespace TestSupport
