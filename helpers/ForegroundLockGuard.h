// Drops the system's foreground lock time-out to zero for one scope and puts the saved value
// back when the scope ends, however it ends.
#pragma once

#include "helpers/ForegroundSystem.h"

namespace Ovix {

class TForegroundLockGuard {
 public:
  explicit TForegroundLockGuard(TForegroundSystem& System);
  TForegroundLockGuard(const TForegroundLockGuard&) = delete;
  TForegroundLockGuard& operator=(const TForegroundLockGuard&) = delete;
  ~TForegroundLockGuard();

 private:
  TForegroundSystem& FSystem;
  DWORD FSaved = 0;
  bool FChanged = false;
};

}  // namespace Ovix
