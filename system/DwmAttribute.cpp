/*
 * Looks up the compositor's entries by name in dwmapi, which is loaded once and then kept.
 * TDwmLibrary::Entry asks that library, and SystemDwmLibrary hands out one shared instance. The
 * two Call functions cast whatever Entry finds to the exact type of the dwmapi function, so a
 * missing entry comes back null.
 */
#include "system/DwmAttribute.h"

#include "common/SystemLibrary.h"

namespace {

const Win::TSystemLibrary& Dwm() noexcept {
  // A function-local static, so the library is loaded at the first call and only once, whichever
  // thread calls first.
  static const Win::TSystemLibrary Library{L"dwmapi.dll"};
  return Library;
}

template <typename F>
F LookUp(const TDwmLibrary& Library, const char* Name) noexcept {
  // Through the generic function type, which every function pointer type converts to and from.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(Library.Entry(Name)));
}

}  // namespace

FARPROC TDwmLibrary::Entry(const char* Name) const noexcept { return Dwm().Entry<FARPROC>(Name); }

const TDwmLibrary& SystemDwmLibrary() noexcept {
  static const TDwmLibrary Library;
  return Library;
}

decltype(&::DwmGetWindowAttribute) DwmGetWindowAttributeCall(const TDwmLibrary& Library) noexcept {
  return LookUp<decltype(&::DwmGetWindowAttribute)>(Library, "DwmGetWindowAttribute");
}

decltype(&::DwmSetWindowAttribute) DwmSetWindowAttributeCall(const TDwmLibrary& Library) noexcept {
  return LookUp<decltype(&::DwmSetWindowAttribute)>(Library, "DwmSetWindowAttribute");
}
