/*
 * Lists the monitors in two steps. ReadMonitorAnswers has EnumDisplayMonitors call AddAnswer for
 * each monitor, and AddAnswer adds that monitor's rectangles, flags, interface path and DPI to the
 * vector passed through LPARAM. DescribeMonitors then gives each answer a unique key and a DPI.
 * ListMonitors chains the two steps, with the system DPI as the fallback.
 */
#include "system/MonitorList.h"

#include "common/DecimalText.h"
#include "common/SystemLibrary.h"
#include "system/MonitorKey.h"
#include "ui/Dpi.h"

#include <shellscalingapi.h>

#include <algorithm>

namespace {

using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);

// shcore is not imported: the bar loads nothing it does not need until it needs it.
UINT MonitorDpi(HMONITOR Monitor) noexcept {
  // Both statics are set on the first call only. If the library or its entry is missing, GetDpi is
  // null and every monitor reports 0.
  static const Win::TSystemLibrary Shcore(L"shcore.dll");
  static const auto GetDpi = Shcore.Entry<TGetDpiForMonitor>("GetDpiForMonitor");
  UINT X = 0, Y = 0;
  if (!GetDpi || FAILED(GetDpi(Monitor, MDT_EFFECTIVE_DPI, &X, &Y))) return 0;
  return Y;
}

// The device interface path of the monitor shown through the adapter output DeviceName: the
// first active one, as a mirrored output shows several.
std::wstring InterfacePathOf(const wchar_t* DeviceName) {
  std::wstring First;
  DISPLAY_DEVICEW Device{};
  Device.cb = sizeof(Device);
  for (DWORD I = 0; EnumDisplayDevicesW(DeviceName, I, &Device, EDD_GET_DEVICE_INTERFACE_NAME); ++I) {
    // The interface name comes in DeviceID because EDD_GET_DEVICE_INTERFACE_NAME was passed.
    if (Device.StateFlags & DISPLAY_DEVICE_ACTIVE) return Device.DeviceID;
    if (First.empty()) First = Device.DeviceID;
    // The struct is cleared and cb is set again before each call, so no field from the last device
    // carries over.
    Device = {};
    Device.cb = sizeof(Device);
  }
  return First;
}

BOOL CALLBACK AddAnswer(HMONITOR Monitor, HDC, LPRECT, LPARAM Param) noexcept {
  auto& Answers = *reinterpret_cast<std::vector<TMonitorAnswer>*>(Param);
  MONITORINFOEXW Info{};
  Info.cbSize = sizeof(Info);
  // A monitor whose info cannot be read is skipped, and the enumeration goes on.
  if (!GetMonitorInfoW(Monitor, &Info)) return TRUE;
  try {
    Answers.push_back({Info.szDevice, InterfacePathOf(Info.szDevice), Info.rcMonitor, Info.rcWork, MonitorDpi(Monitor),
                       (Info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  } catch (...) {
    return FALSE;  // out of memory: the monitors found so far
  }
  return TRUE;
}

}  // namespace

std::vector<Ovix::TMonitorFacts> DescribeMonitors(const std::vector<TMonitorAnswer>& Answers, UINT SystemDpi) {
  std::vector<Ovix::TMonitorFacts> Monitors;
  Monitors.reserve(Answers.size());
  for (const TMonitorAnswer& Answer : Answers) {
    std::wstring Key = MonitorKeyFromPath(Answer.InterfacePath);
    // A monitor without a path gets a key from its top-left corner.
    if (Key.empty()) Key = MonitorKeyFromCorner({Answer.Bounds.left, Answer.Bounds.top});
    const auto Taken = [&](const std::wstring& K) {
      return std::any_of(Monitors.begin(), Monitors.end(), [&](const Ovix::TMonitorFacts& M) { return M.Key == K; });
    };
    // Taken also sees the keys that already have a suffix. If three monitors all give "A", the
    // keys are "A", "A_n2" and "A_n3".
    if (Taken(Key)) {
      int N = 2;
      while (Taken(Key + L"_n" + DecimalText(N))) ++N;
      Key += L"_n" + DecimalText(N);
    }
    Monitors.push_back(
        {std::move(Key), Answer.Bounds, Answer.WorkArea, Answer.Dpi ? Answer.Dpi : SystemDpi, Answer.Primary});
  }
  return Monitors;
}

std::vector<TMonitorAnswer> ReadMonitorAnswers() {
  std::vector<TMonitorAnswer> Answers;
  // EnumDisplayMonitors runs the callback before it returns, so the pointer to the local vector
  // stays valid throughout.
  EnumDisplayMonitors(nullptr, nullptr, AddAnswer, reinterpret_cast<LPARAM>(&Answers));
  return Answers;
}

std::vector<Ovix::TMonitorFacts> ListMonitors() { return DescribeMonitors(ReadMonitorAnswers(), Ui::SystemDpi()); }
