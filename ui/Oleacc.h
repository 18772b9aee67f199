// The accessibility library, loaded only when a client first asks for an accessible object,
// so a start that nobody inspects never pays for it.
#pragma once

#include <windows.h>

#include <oleacc.h>

namespace Ui {

// IID_IAccessible; the copy in the static libraries can come out as a wrong GUID.
inline constexpr IID AccessibleInterfaceId = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

struct TOleacc {
  decltype(&::LresultFromObject) LresultFromObject = nullptr;
  decltype(&::AccessibleObjectFromWindow) AccessibleObjectFromWindow = nullptr;
};

// oleacc.dll's entry points, loaded at the first call and kept for the process; null when
// the library or one of them is missing.
const TOleacc* Oleacc() noexcept;

}  // namespace Ui
