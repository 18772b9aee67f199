/*
 * Builds the windows the helper tests run on. It registers one shared class that uses the default
 * window procedure, then creates a window from the caller's bounds and styles and keeps it in a
 * handle wrapper. Rect reads back the window's current screen rectangle.
 */
#include "tests/helpers/TestWindow.h"

namespace HelperTests {

TTestWindow::TTestWindow(const RECT& Bounds, DWORD Style, DWORD ExStyle) {
  WNDCLASSW Class{};
  Class.lpfnWndProc = DefWindowProcW;
  Class.hInstance = GetModuleHandleW(nullptr);
  Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  Class.lpszClassName = L"OvixTestWindow";
  RegisterClassW(&Class);  // fails harmlessly once the class exists
  FWnd.Reset(CreateWindowExW(ExStyle, Class.lpszClassName, L"Ovix test", Style, Bounds.left, Bounds.top,
                             Bounds.right - Bounds.left, Bounds.bottom - Bounds.top, nullptr, nullptr, Class.hInstance,
                             nullptr));
}

RECT TTestWindow::Rect() const {
  RECT R{};
  GetWindowRect(FWnd.Get(), &R);
  return R;
}

}  // namespace HelperTests
