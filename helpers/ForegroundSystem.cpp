/*
 * Binds the foreground-activation interface to the running system's user32: one function-local
 * object serves every caller of User32ForegroundSystem, and each override forwards a single call,
 * turning the system's BOOL results into bool.
 */
#include "helpers/ForegroundSystem.h"

namespace Ovix {

namespace {

class TUser32ForegroundSystem final : public TForegroundSystem {
 public:
  bool IsWindow(HWND Wnd) override { return ::IsWindow(Wnd) != FALSE; }
  HWND GetForegroundWindow() override { return ::GetForegroundWindow(); }
  // A null window gives thread 0 without asking the system.
  DWORD GetWindowThread(HWND Wnd) override { return Wnd ? ::GetWindowThreadProcessId(Wnd, nullptr) : 0; }
  bool AttachThreadInput(DWORD From, DWORD To, bool Attach) override {
    return ::AttachThreadInput(From, To, Attach ? TRUE : FALSE) != FALSE;
  }
  void BringWindowToTop(HWND Wnd) override { ::BringWindowToTop(Wnd); }
  void SetForegroundWindow(HWND Wnd) override { ::SetForegroundWindow(Wnd); }
  bool ReadForegroundLockTimeout(DWORD& Ms) override {
    return SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &Ms, 0) != FALSE;
  }
  // SPIF_SENDCHANGE also broadcasts the change to top-level windows once it is written.
  bool WriteForegroundLockTimeout(DWORD Ms) override {
    // This setting takes its new value in the pointer argument itself.
    return SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(Ms)),
                                 SPIF_SENDCHANGE) != FALSE;
  }
};

}  // namespace

TForegroundSystem& User32ForegroundSystem() noexcept {
  // Created on first use and shared by every caller; the class holds no fields of its own.
  static TUser32ForegroundSystem System;
  return System;
}

}  // namespace Ovix
