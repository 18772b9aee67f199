// The system's real version, as the kernel reports it (not the compatibility-shimmed one).
#pragma once

#include <windows.h>

namespace Ovix {

struct TSystemVersion {
  DWORD PlatformId = 0;
  DWORD Major = 0;
  DWORD Minor = 0;
};

// Read once, when the program starts.
const TSystemVersion& StartupSystemVersion() noexcept;
TSystemVersion ReadSystemVersion() noexcept;
// Whether foreground activation may borrow the foreground thread's input state: NT after
// 4.0, and the 9x family from 98 on.
bool CanAttachForForeground(const TSystemVersion& Version) noexcept;

}  // namespace Ovix
