#include "ui/Oleacc.h"

#include "common/WinHandle.h"

namespace Ui {

namespace {

template <typename F>
F Entry(HMODULE Library, const char* Name) noexcept {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Library, Name)));
}

}  // namespace

const TOleacc* Oleacc() noexcept {
  // Accessible objects handed out may outlive every window, so the library stays loaded.
  static const Win::ModuleHandle Library{LoadLibraryW(L"oleacc.dll")};
  static const TOleacc Entries{
      .LresultFromObject = Entry<decltype(TOleacc::LresultFromObject)>(Library.Get(), "LresultFromObject"),
      .AccessibleObjectFromWindow =
          Entry<decltype(TOleacc::AccessibleObjectFromWindow)>(Library.Get(), "AccessibleObjectFromWindow")};
  return Entries.LresultFromObject && Entries.AccessibleObjectFromWindow ? &Entries : nullptr;
}

}  // namespace Ui
