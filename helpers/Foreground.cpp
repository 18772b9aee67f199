// Foreground activation past the system's foreground lock.
#include "helpers/ForegroundLockGuard.h"
#include "helpers/ForegroundSystem.h"
#include "helpers/Ovix.h"

namespace Ovix {

namespace {

// Shares one thread's input state with another's while it lives.
class TInputAttachment {
 public:
  TInputAttachment(TForegroundSystem& System, DWORD From, DWORD To)
      : FSystem(System), FFrom(From), FTo(To), FAttached(System.AttachThreadInput(From, To, true)) {}
  TInputAttachment(const TInputAttachment&) = delete;
  TInputAttachment& operator=(const TInputAttachment&) = delete;
  ~TInputAttachment() {
    if (!FAttached) return;
    try {
      FSystem.AttachThreadInput(FFrom, FTo, false);
    } catch (...) {
      // A destructor must not throw; the real system never does.
    }
  }
  bool Attached() const noexcept { return FAttached; }

 private:
  TForegroundSystem& FSystem;
  DWORD FFrom;
  DWORD FTo;
  bool FAttached;
};

void Activate(TForegroundSystem& System, HWND Wnd) {
  System.BringWindowToTop(Wnd);
  System.SetForegroundWindow(Wnd);
}

bool ActivateAttached(TForegroundSystem& System, HWND Wnd) {
  const DWORD ForegroundThread = System.GetWindowThread(System.GetForegroundWindow());
  {
    const TInputAttachment Attachment(System, System.GetWindowThread(Wnd), ForegroundThread);
    if (!Attachment.Attached()) return false;
    Activate(System, Wnd);
  }
  return System.GetForegroundWindow() == Wnd;
}

}  // namespace

bool ForceForegroundWindowOn(TForegroundSystem& System, const TSystemVersion& Version, HWND Wnd) {
  // A handle that is gone must not pass for the missing foreground window.
  if (!System.IsWindow(Wnd)) return false;
  if (System.GetForegroundWindow() == Wnd) return true;
  if (!CanAttachForForeground(Version)) {
    Activate(System, Wnd);
  } else if (!ActivateAttached(System, Wnd)) {
    const TForegroundLockGuard Unlocked(System);
    Activate(System, Wnd);
  }
  return System.GetForegroundWindow() == Wnd;
}

bool ForceForegroundWindow(HWND Wnd) noexcept {
  try {
    return ForceForegroundWindowOn(User32ForegroundSystem(), StartupSystemVersion(), Wnd);
  } catch (...) {
    return false;
  }
}

}  // namespace Ovix
