#include "system/IntegrityLevel.h"

#include "common/WinHandle.h"

namespace {

// The level of a process's token; refused tells whether the system would not let us ask.
std::optional<DWORD> ReadIntegrity(HANDLE Process, bool& Refused) {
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
  const PSID Sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(Label)->Label.Sid;
  if (!IsValidSid(Sid) || *GetSidSubAuthorityCount(Sid) == 0) return std::nullopt;
  return *GetSidSubAuthority(Sid, *GetSidSubAuthorityCount(Sid) - 1U);
}

}  // namespace

bool FrontIsAboveUs(const TFrontIntegrity& Facts) noexcept {
  if (!Facts.FrontWindow || Facts.FrontIsOurs || !Facts.Own) return false;
  if (Facts.Front) return *Facts.Front > *Facts.Own;
  return Facts.FrontRefused;
}

TFrontIntegrity ReadFrontIntegrity(HWND Front) {
  TFrontIntegrity Facts;
  bool Refused = false;
  Facts.Own = ReadIntegrity(GetCurrentProcess(), Refused);
  DWORD ProcessId = 0;
  Facts.FrontWindow = Front && GetWindowThreadProcessId(Front, &ProcessId) != 0;
  if (!Facts.FrontWindow) return Facts;
  Facts.FrontIsOurs = ProcessId == GetCurrentProcessId();
  if (Facts.FrontIsOurs) return Facts;
  const Win::KernelHandle Process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ProcessId));
  if (!Process) {
    Facts.FrontRefused = GetLastError() == ERROR_ACCESS_DENIED;
    return Facts;
  }
  Facts.Front = ReadIntegrity(Process.Get(), Facts.FrontRefused);
  return Facts;
}
