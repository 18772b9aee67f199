#include "helpers/SystemVersion.h"

#include "common/SystemLibrary.h"

namespace Ovix {

namespace {

using RtlGetVersionProc = LONG(WINAPI*)(PRTL_OSVERSIONINFOW);

const TSystemVersion StartupVersion = ReadSystemVersion();

}  // namespace

const TSystemVersion& StartupSystemVersion() noexcept { return StartupVersion; }

TSystemVersion ReadSystemVersion() noexcept {
  // GetVersionEx answers with the version the program's manifest claims to know; the kernel's
  // own routine tells the truth.
  RTL_OSVERSIONINFOW Info{};
  Info.dwOSVersionInfoSize = sizeof(Info);
  const auto RtlGetVersion = Win::LookUpEntry<RtlGetVersionProc>(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion");
  if (!RtlGetVersion || RtlGetVersion(&Info) != 0) return {};
  return {Info.dwPlatformId, Info.dwMajorVersion, Info.dwMinorVersion};
}

bool CanAttachForForeground(const TSystemVersion& Version) noexcept {
  if (Version.PlatformId == VER_PLATFORM_WIN32_NT) return Version.Major > 4;
  if (Version.PlatformId == VER_PLATFORM_WIN32_WINDOWS)
    return Version.Major > 4 || (Version.Major == 4 && Version.Minor > 0);
  return false;
}

}  // namespace Ovix
