/*
 * Finds DwmGetWindowAttribute in dwmapi.dll at the first call, keeping it for later calls.
 */
#include "app/DwmAttribute.h"

#include "common/SystemLibrary.h"

decltype(&::DwmGetWindowAttribute) DwmGetWindowAttributeCall() noexcept {
  static const Win::TSystemLibrary Dwm{L"dwmapi.dll"};
  static const auto Call = Dwm.Entry<decltype(&::DwmGetWindowAttribute)>("DwmGetWindowAttribute");
  return Call;
}
