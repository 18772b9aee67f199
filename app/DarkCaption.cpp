#include "app/DarkCaption.h"

#include "common/SystemLibrary.h"

#include <dwmapi.h>

namespace {

constexpr DWORD DarkModeAttribute = 20;
constexpr DWORD DarkModeAttributeBefore20H1 = 19;

// dwmapi is no known DLL of the system, so it is loaded from the system folder at first use
// rather than through the import table; a light bar never loads it.
decltype(&::DwmSetWindowAttribute) DwmSetWindowAttributeCall() noexcept {
  static const Win::TSystemLibrary Dwm{L"dwmapi.dll"};
  static const auto Call = Dwm.Entry<decltype(&::DwmSetWindowAttribute)>("DwmSetWindowAttribute");
  return Call;
}

}  // namespace

bool SetDarkCaption(HWND Wnd, bool Dark) noexcept {
  const auto Call = DwmSetWindowAttributeCall();
  if (!Call) return false;
  const BOOL Value = Dark ? TRUE : FALSE;
  // The builds before 20H1 know the attribute by the earlier number and refuse the later one.
  if (FAILED(Call(Wnd, DarkModeAttribute, &Value, sizeof(Value))) &&
      FAILED(Call(Wnd, DarkModeAttributeBefore20H1, &Value, sizeof(Value))))
    return false;
  // Windows 10 redraws the caption only when its frame changes.
  SetWindowPos(Wnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}
