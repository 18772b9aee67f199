// The single-instance guard: a named mutex that the first copy of a logon session creates.
#pragma once

#include "common/WinHandle.h"

// The guard's two kernel calls, behind an interface so a test can stand in for a copy that
// started at the same instant as another.
class TMutexCalls {
 public:
  virtual ~TMutexCalls() = default;
  // The existing mutex of that name, or null with the open's last-error code: none there, or
  // one this copy may not open (made by a copy running as administrator).
  virtual HANDLE Open(const wchar_t* Name, DWORD& Error) = 0;
  // The mutex of that name, new or already there (null when it cannot be had), and the
  // creation's last-error code.
  virtual HANDLE Create(const wchar_t* Name, DWORD& Error) = 0;
};

// The running system's kernel32.
TMutexCalls& KernelMutexCalls() noexcept;

// True when no other copy holds the guard; Held then keeps this copy's mutex. A mutex that is
// there but denies this copy access is another copy's; any other failing creation still lets
// this copy run, without a guard.
bool TakeSingleInstanceGuard(TMutexCalls& Calls, const wchar_t* Name, Win::KernelHandle& Held);
