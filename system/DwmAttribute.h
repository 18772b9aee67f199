// What the compositor tells of a window, and what a window asks of it. dwmapi is no known DLL of
// the system, so it is loaded from the system folder at first use rather than through the import
// table.
#pragma once

#include <windows.h>

#include <dwmapi.h>

#include <optional>

// DwmGetWindowAttribute and DwmSetWindowAttribute; null where the system has none.
decltype(&::DwmGetWindowAttribute) DwmGetWindowAttributeCall() noexcept;
decltype(&::DwmSetWindowAttribute) DwmSetWindowAttributeCall() noexcept;

// An attribute of a window; nothing where the compositor does not answer (Wine answers
// E_NOTIMPL for those the bar asks about).
template <typename T>
std::optional<T> DwmAttribute(HWND Wnd, DWORD Attribute) noexcept {
  const auto Call = DwmGetWindowAttributeCall();
  T Value{};
  if (!Call || FAILED(Call(Wnd, Attribute, &Value, sizeof(Value)))) return std::nullopt;
  return Value;
}

// Kept out of sight by the system: on another virtual desktop, or a suspended app. A window
// the compositor tells nothing of counts as shown.
inline bool IsCloaked(HWND Wnd) noexcept { return DwmAttribute<DWORD>(Wnd, DWMWA_CLOAKED).value_or(0) != 0; }
