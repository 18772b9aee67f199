// The window-manager calls that foreground activation makes, behind an interface so the
// steps can be followed with a stand-in system.
#pragma once

#include "helpers/SystemVersion.h"

#include <windows.h>

namespace Ovix {

class TForegroundSystem {
 public:
  virtual ~TForegroundSystem() = default;
  virtual bool IsWindow(HWND Wnd) = 0;
  virtual HWND GetForegroundWindow() = 0;
  virtual DWORD GetWindowThread(HWND Wnd) = 0;
  virtual bool AttachThreadInput(DWORD From, DWORD To, bool Attach) = 0;
  virtual void BringWindowToTop(HWND Wnd) = 0;
  virtual void SetForegroundWindow(HWND Wnd) = 0;
  virtual bool ReadForegroundLockTimeout(DWORD& Ms) = 0;
  virtual bool WriteForegroundLockTimeout(DWORD Ms) = 0;
};

// The running system's user32.
TForegroundSystem& User32ForegroundSystem() noexcept;

// The steps of ForceForegroundWindow on a given system; what the system throws passes
// through, after the lock time-out has been put back.
bool ForceForegroundWindowOn(TForegroundSystem& System, const TSystemVersion& Version, HWND Wnd);

}  // namespace Ovix
