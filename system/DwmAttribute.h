// What the compositor tells of a window, and what a window asks of it. dwmapi is no known DLL of
// the system, so it is loaded from the system folder at first use rather than through the import
// table.
#pragma once

#include <windows.h>

#include <dwmapi.h>

#include <optional>

// Where the compositor's entries are found by name: dwmapi from the system folder; a test stands
// in to record what the compositor is asked and to answer as another system would.
class TDwmLibrary {
 public:
  virtual ~TDwmLibrary() = default;
  // The entry of that name; null where there is none.
  virtual FARPROC Entry(const char* Name) const noexcept;
};

const TDwmLibrary& SystemDwmLibrary() noexcept;

// DwmGetWindowAttribute and DwmSetWindowAttribute; null where the system has none.
decltype(&::DwmGetWindowAttribute) DwmGetWindowAttributeCall(const TDwmLibrary& Library = SystemDwmLibrary()) noexcept;
decltype(&::DwmSetWindowAttribute) DwmSetWindowAttributeCall(const TDwmLibrary& Library = SystemDwmLibrary()) noexcept;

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
