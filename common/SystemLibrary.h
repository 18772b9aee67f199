// System DLLs that the program does not import, loaded from the system folder alone: a DLL of
// the same name beside the program (an unpacked zip in Downloads, say) is never searched.
#pragma once

#include "common/WinHandle.h"

namespace Win {

// Loaded by name from the system folder; the version that the manifest asks for (side by side)
// still comes first. Null when the system has no such DLL.
inline HMODULE LoadSystemLibrary(const wchar_t* Name) noexcept {
  return ::LoadLibraryExW(Name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// An entry point of a loaded DLL as a function pointer of type F; null when it is missing.
template <typename F>
F LookUpEntry(HMODULE Module, const char* Name) noexcept {
  if (!Module) return nullptr;
  // Through the generic function type, which every function pointer type converts to and from.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(Module, Name)));
}

// A system DLL loaded once, at its first use (held in a function-local static), and kept for
// the process: what it hands out may outlive any window.
class TSystemLibrary {
 public:
  explicit TSystemLibrary(const wchar_t* Name) noexcept : FModule(LoadSystemLibrary(Name)) {}

  HMODULE Module() const noexcept { return FModule.Get(); }
  template <typename F>
  F Entry(const char* Name) const noexcept {
    return LookUpEntry<F>(FModule.Get(), Name);
  }

 private:
  ModuleHandle FModule;
};

}  // namespace Win
