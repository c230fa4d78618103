#pragma once
// Screens, scale factors and the system theme; DPI functions newer than Windows 7 are looked up at
// run time.
#include <windows.h>

#include <optional>
#include <vector>

#include "window/platform.hpp"

namespace morvane {

enum class DpiAwareness { PerMonitorV2, PerMonitor, System, None };

// Asks for the best DPI awareness this system grants: per-monitor v2, then per-monitor, then system.
DpiAwareness becomeDpiAware();

double systemScaleFactor();
double windowScaleFactor(HWND window);
Theme systemTheme();
std::optional<MonitorInfo> monitorInfo(HMONITOR monitor);
std::vector<MonitorInfo> allMonitors();

}  // namespace morvane
