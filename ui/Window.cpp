/*
 * Binds each window to its TWindow object. CreateHandle passes the object as the creation
 * parameter, and WindowProc stores it in the window's user data at WM_NCCREATE, then hands every
 * later message to the virtual HandleMessage, turning exceptions into HandleError's result. The
 * binding ends from either side: DestroyHandle when the object goes first, WM_NCDESTROY when the
 * system destroys the window.
 */
#include "ui/Window.h"

#include <stdexcept>

namespace Ui {

TWindow::~TWindow() { DestroyHandle(); }

void TWindow::CreateHandle(const TWindowClassParams& Class, const TWindowParams& Params) {
  // The class is taken before creation and held in FClass, so it stays registered while the window
  // exists.
  FClass = TWindowClass::Acquire(Class, WindowProc);
  HWND Created =
      CreateWindowExW(Params.ExStyle, FClass->Name(), Params.Caption.c_str(), Params.Style, Params.X, Params.Y,
                      Params.Width, Params.Height, Params.Owner, nullptr, FClass->Instance(), this);
  // FWindow is set only once WM_NCCREATE has reached WindowProc, so checking both catches a
  // creation that failed there.
  if (!Created || !FWindow) throw std::runtime_error("A window could not be created.");
}

void TWindow::DestroyHandle() noexcept {
  // Clearing the user data first sends the destruction's messages to DefWindowProc instead of a
  // half-destroyed object.
  if (FWindow) SetWindowLongPtrW(FWindow.Get(), GWLP_USERDATA, 0);
  FWindow.Reset();
}

LRESULT TWindow::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return DefWindowProcW(Handle(), Msg, WParam, LParam);
}

LRESULT CALLBACK TWindow::WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
  if (Msg == WM_NCCREATE) {
    // lpCreateParams is the this pointer that CreateHandle passed.
    auto* Created = static_cast<TWindow*>(reinterpret_cast<const CREATESTRUCTW*>(LParam)->lpCreateParams);
    Created->FWindow.Reset(Wnd);
    SetWindowLongPtrW(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Created));
  }
  auto* Self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA));
  // Messages before WM_NCCREATE, or after the window was unbound, go straight to the default
  // procedure.
  if (!Self) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  if (Msg == WM_NCDESTROY) {
    // The system destroys the window itself (its owner went): the object no longer owns it.
    SetWindowLongPtrW(Wnd, GWLP_USERDATA, 0);
    // Release rather than Reset: the window is being destroyed already and must not be destroyed
    // again.
    Self->FWindow.Release();
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
  // The procedure is noexcept, so no exception may leave it into the system's dispatch.
  try {
    return Self->HandleMessage(Msg, WParam, LParam);
  } catch (...) {
    return Self->HandleError(Msg, std::current_exception());
  }
}

}  // namespace Ui
