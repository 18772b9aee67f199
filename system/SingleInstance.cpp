#include "system/SingleInstance.h"

namespace {

class TKernelMutexCalls : public TMutexCalls {
 public:
  HANDLE Open(const wchar_t* Name, DWORD& Error) override {
    HANDLE Mutex = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, Name);
    Error = GetLastError();
    return Mutex;
  }
  HANDLE Create(const wchar_t* Name, DWORD& Error) override {
    HANDLE Mutex = CreateMutexW(nullptr, FALSE, Name);
    Error = GetLastError();
    return Mutex;
  }
};

}  // namespace

TMutexCalls& KernelMutexCalls() noexcept {
  static TKernelMutexCalls Calls;
  return Calls;
}

bool TakeSingleInstanceGuard(TMutexCalls& Calls, const wchar_t* Name, Win::KernelHandle& Held) {
  DWORD Error = ERROR_SUCCESS;
  if (Win::KernelHandle Running{Calls.Open(Name, Error)}) return false;
  // A copy started as administrator labels its mutex so that this copy can neither open it nor
  // create it again: it runs all the same.
  if (Error == ERROR_ACCESS_DENIED) return false;
  Held.Reset(Calls.Create(Name, Error));
  if (!Held) return Error != ERROR_ACCESS_DENIED;
  // Copies started at the same instant all miss the open; only the first to create runs.
  if (Error == ERROR_ALREADY_EXISTS) {
    Held.Reset();
    return false;
  }
  return true;
}
