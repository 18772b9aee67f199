#include "helpers/ForegroundLockGuard.h"

namespace Ovix {

TForegroundLockGuard::TForegroundLockGuard(TForegroundSystem& System) : FSystem(System) {
  // Without the saved value there is nothing sound to restore, so the setting stays as it is.
  if (!FSystem.ReadForegroundLockTimeout(FSaved)) return;
  FChanged = true;  // set before the write: a write that reports failure may still have landed
  FSystem.WriteForegroundLockTimeout(0);
}

TForegroundLockGuard::~TForegroundLockGuard() {
  if (!FChanged) return;
  try {
    FSystem.WriteForegroundLockTimeout(FSaved);
  } catch (...) {
    // A destructor must not throw; the real system never does.
  }
}

}  // namespace Ovix
