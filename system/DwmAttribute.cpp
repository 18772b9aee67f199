#include "system/DwmAttribute.h"

#include "common/SystemLibrary.h"

namespace {

const Win::TSystemLibrary& Dwm() noexcept {
  static const Win::TSystemLibrary Library{L"dwmapi.dll"};
  return Library;
}

}  // namespace

decltype(&::DwmGetWindowAttribute) DwmGetWindowAttributeCall() noexcept {
  static const auto Call = Dwm().Entry<decltype(&::DwmGetWindowAttribute)>("DwmGetWindowAttribute");
  return Call;
}

decltype(&::DwmSetWindowAttribute) DwmSetWindowAttributeCall() noexcept {
  static const auto Call = Dwm().Entry<decltype(&::DwmSetWindowAttribute)>("DwmSetWindowAttribute");
  return Call;
}
