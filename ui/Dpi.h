// Sizes are designed at 96 DPI and scaled with the DPI of the window's monitor.
#pragma once

#include <windows.h>

namespace Ui {

constexpr UINT DesignDpi = 96;

inline int ScaleForDpi(int Value, UINT Dpi) noexcept { return MulDiv(Value, static_cast<int>(Dpi), DesignDpi); }

// The DPI of the monitor a window is on (96 when the system cannot tell).
inline UINT WindowDpi(HWND Wnd) noexcept {
  const UINT Dpi = GetDpiForWindow(Wnd);
  return Dpi ? Dpi : DesignDpi;
}

inline int SystemMetricForDpi(int Index, UINT Dpi) noexcept { return GetSystemMetricsForDpi(Index, Dpi); }

}  // namespace Ui
