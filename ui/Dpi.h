// Sizes are designed at 96 DPI and scaled with the DPI of the window's monitor.
#pragma once

#include "common/SystemLibrary.h"
#include "common/WinHandle.h"

#include <windows.h>

#include <optional>

namespace Ui {

constexpr UINT DesignDpi = 96;

inline int ScaleForDpi(int Value, UINT Dpi) noexcept { return MulDiv(Value, static_cast<int>(Dpi), DesignDpi); }

// The per-monitor DPI calls, looked up at run time: the first Windows 10 releases lack them,
// and a program that imported them directly would not load there at all. Null where missing.
struct TDpiCalls {
  UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
  int(WINAPI* GetSystemMetricsForDpi)(int, UINT) = nullptr;
  BOOL(WINAPI* AdjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

inline TDpiCalls LookUpDpiCalls(HMODULE User32) noexcept {
  TDpiCalls Calls;
  Calls.GetDpiForWindow = Win::LookUpEntry<decltype(Calls.GetDpiForWindow)>(User32, "GetDpiForWindow");
  Calls.GetSystemMetricsForDpi =
      Win::LookUpEntry<decltype(Calls.GetSystemMetricsForDpi)>(User32, "GetSystemMetricsForDpi");
  Calls.AdjustWindowRectExForDpi =
      Win::LookUpEntry<decltype(Calls.AdjustWindowRectExForDpi)>(User32, "AdjustWindowRectExForDpi");
  return Calls;
}

// The running system's calls, looked up once.
inline const TDpiCalls& SystemDpiCalls() noexcept {
  static const TDpiCalls Calls = LookUpDpiCalls(GetModuleHandleW(L"user32.dll"));
  return Calls;
}

// The DPI that the whole system was started with.
inline UINT SystemDpi() noexcept {
  const Win::WindowDC Screen(nullptr);
  const int Dpi = Screen.Get() ? GetDeviceCaps(Screen.Get(), LOGPIXELSY) : 0;
  return Dpi > 0 ? static_cast<UINT>(Dpi) : DesignDpi;
}

// The DPI of the monitor a window is on; the system DPI where the system cannot tell per
// monitor, and 96 when it cannot tell at all.
inline UINT WindowDpi(HWND Wnd, const TDpiCalls& Calls = SystemDpiCalls()) noexcept {
  const UINT Dpi = Calls.GetDpiForWindow ? Calls.GetDpiForWindow(Wnd) : SystemDpi();
  return Dpi ? Dpi : DesignDpi;
}

// A system metric at a DPI; where the system has no per-DPI metrics, the metric at the
// system DPI, which is then the DPI of every window.
inline int SystemMetricForDpi(int Index, UINT Dpi, const TDpiCalls& Calls = SystemDpiCalls()) noexcept {
  return Calls.GetSystemMetricsForDpi ? Calls.GetSystemMetricsForDpi(Index, Dpi) : GetSystemMetrics(Index);
}

// The window size whose client area is Client (device pixels at Dpi) with this frame; nothing
// where the system cannot work out frames per DPI.
inline std::optional<SIZE> WindowSizeForClient(SIZE Client, DWORD Style, DWORD ExStyle, UINT Dpi,
                                               const TDpiCalls& Calls = SystemDpiCalls()) noexcept {
  RECT Rect{0, 0, Client.cx, Client.cy};
  if (!Calls.AdjustWindowRectExForDpi || !Calls.AdjustWindowRectExForDpi(&Rect, Style, FALSE, ExStyle, Dpi))
    return std::nullopt;
  return SIZE{Rect.right - Rect.left, Rect.bottom - Rect.top};
}

}  // namespace Ui
