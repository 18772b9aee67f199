#include "system/DarkCaption.h"

namespace {

constexpr DWORD DarkModeAttribute = 20;
constexpr DWORD DarkModeAttributeBefore20H1 = 19;

}  // namespace

bool SetDarkCaption(HWND Wnd, bool Dark, const TDwmLibrary& Library) noexcept {
  const auto Call = DwmSetWindowAttributeCall(Library);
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
