// The monitors as the system lists them, each with its key (system/MonitorKey.h), rectangle,
// work area, DPI and primary flag. ReadMonitorAnswers asks the system (EnumDisplayMonitors,
// GetMonitorInfoW, GetDpiForMonitor, EnumDisplayDevicesW with EDD_GET_DEVICE_INTERFACE_NAME);
// DescribeMonitors is the decision on those answers, which tests feed with tables.
#pragma once

#include "helpers/MonitorFacts.h"

#include <windows.h>

#include <string>
#include <vector>

// What the system tells of one monitor.
struct TMonitorAnswer {
  std::wstring DeviceName;     // "\\.\DISPLAY1": follows the order the monitors are found in
  std::wstring InterfacePath;  // empty where the system gives none
  RECT Bounds{};
  RECT WorkArea{};
  UINT Dpi = 0;  // 0 where the system cannot tell
  bool Primary = false;
};

// The monitors in the system's order. An unknown DPI becomes SystemDpi; where two monitors
// would get the same key, the later ones get "_n2", "_n3", ... after it, so every key names one
// monitor.
std::vector<Ovix::TMonitorFacts> DescribeMonitors(const std::vector<TMonitorAnswer>& Answers, UINT SystemDpi);

// The system's answers for every monitor of the desktop, in EnumDisplayMonitors' order.
std::vector<TMonitorAnswer> ReadMonitorAnswers();

// DescribeMonitors of the system's answers now.
std::vector<Ovix::TMonitorFacts> ListMonitors();
