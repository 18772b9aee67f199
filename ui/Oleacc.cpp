#include "ui/Oleacc.h"

#include "common/SystemLibrary.h"

namespace Ui {

const TOleacc* Oleacc() noexcept {
  // Accessible objects handed out may outlive every window, so the library stays loaded.
  static const Win::TSystemLibrary Library{L"oleacc.dll"};
  static const TOleacc Entries{
      .LresultFromObject = Library.Entry<decltype(TOleacc::LresultFromObject)>("LresultFromObject"),
      .AccessibleObjectFromWindow =
          Library.Entry<decltype(TOleacc::AccessibleObjectFromWindow)>("AccessibleObjectFromWindow")};
  return Entries.LresultFromObject && Entries.AccessibleObjectFromWindow ? &Entries : nullptr;
}

}  // namespace Ui
