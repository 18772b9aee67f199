#include "system/IntegrityLevel.h"

#include "common/WinHandle.h"

namespace {

// The level of a process's token; refused tells whether the system would not let us ask.
std::optional<DWORD> ReadIntegrity(HANDLE Process, bool& Refused) noexcept {
  HANDLE Token = nullptr;
  if (!OpenProcessToken(Process, TOKEN_QUERY, &Token)) {
    Refused = GetLastError() == ERROR_ACCESS_DENIED;
    return std::nullopt;
  }
  const Win::KernelHandle Owner(Token);
  // A TOKEN_MANDATORY_LABEL and the SID it points into.
  alignas(TOKEN_MANDATORY_LABEL) BYTE Label[sizeof(TOKEN_MANDATORY_LABEL) + SECURITY_MAX_SID_SIZE];
  DWORD Size = 0;
  if (!GetTokenInformation(Token, TokenIntegrityLevel, Label, sizeof Label, &Size)) return std::nullopt;
  // The level is the label's last subauthority, read from the SID as winnt.h lays it out.
  const SID* Sid = static_cast<const SID*>(reinterpret_cast<TOKEN_MANDATORY_LABEL*>(Label)->Label.Sid);
  if (Sid->SubAuthorityCount == 0) return std::nullopt;
  const DWORD* SubAuthorities = Sid->SubAuthority;
  return SubAuthorities[Sid->SubAuthorityCount - 1];
}

}  // namespace

// Without a window in front the process id is 0, which no process opens, for want of a process
// rather than of rights.
TFrontIntegrity ReadFrontIntegrity(HWND Front) noexcept {
  TFrontIntegrity Facts;
  bool Refused = false;
  Facts.Own = ReadIntegrity(GetCurrentProcess(), Refused);
  DWORD ProcessId = 0;
  GetWindowThreadProcessId(Front, &ProcessId);
  const Win::KernelHandle Process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ProcessId));
  if (!Process) {
    Facts.FrontRefused = ProcessId != 0 && GetLastError() == ERROR_ACCESS_DENIED;
    return Facts;
  }
  Facts.Front = ReadIntegrity(Process.Get(), Facts.FrontRefused);
  return Facts;
}
