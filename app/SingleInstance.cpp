#include "app/SingleInstance.h"

namespace {

class TKernelMutexCalls : public TMutexCalls {
 public:
  HANDLE Open(const wchar_t* Name) override { return OpenMutexW(MUTEX_ALL_ACCESS, FALSE, Name); }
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
  if (Win::KernelHandle Running{Calls.Open(Name)}) return false;
  DWORD Error = ERROR_SUCCESS;
  Held.Reset(Calls.Create(Name, Error));
  // Copies started at the same instant all miss the open; only the first to create runs.
  if (Held && Error == ERROR_ALREADY_EXISTS) {
    Held.Reset();
    return false;
  }
  return true;
}
