/*
 * Reports screens, their scale factors and the system theme, and sets the process's DPI awareness.
 * Functions that may be absent on older systems are looked up by name through systemFunction, each
 * cached in a static on first use. Every scale falls back to the screen DPI from systemScaleFactor
 * when a lookup or call fails. A scale factor is DPI over 96, so 144 DPI gives 1.5. allMonitors
 * walks the monitors through collectMonitor, which feeds each one to monitorInfo.
 */
#include "window/win32/display.hpp"

#include "window/win32/wide_text.hpp"

namespace morvane {
namespace {

template <typename Function>
Function systemFunction(const wchar_t* library, const char* name) {
    // A library already loaded is reused; otherwise only the system folder is searched. The result
    // is nullptr when the library or its export is missing.
    HMODULE module = GetModuleHandleW(library);
    if (!module) module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

using SetDpiContext = BOOL(WINAPI*)(HANDLE);
using SetDpiAwareness = HRESULT(WINAPI*)(int);
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// DPI_AWARENESS_CONTEXT values and PROCESS_DPI_AWARENESS, as the documentation gives them.
const HANDLE kPerMonitorV2Context = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
const HANDLE kPerMonitorContext = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-3));
constexpr int kProcessPerMonitorDpiAware = 2;
constexpr int kEffectiveDpi = 0;

double monitorScaleFactor(HMONITOR monitor) {
    static auto getDpiForMonitor = systemFunction<GetDpiForMonitorFunction>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0, y = 0;
    // A zero x means there is no usable answer, so the system scale is used instead of a factor of
    // 0.
    if (getDpiForMonitor && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y)) && x) return x / 96.0;
    return systemScaleFactor();
}

BOOL CALLBACK collectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    if (auto info = monitorInfo(monitor)) reinterpret_cast<std::vector<MonitorInfo>*>(list)->push_back(*info);
    return TRUE;
}

}  // namespace

DpiAwareness becomeDpiAware() {
    // Tries the newest API first; each fallback is reached only when the stronger request is
    // refused or its function is missing.
    if (auto setContext = systemFunction<SetDpiContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        if (setContext(kPerMonitorV2Context)) return DpiAwareness::PerMonitorV2;
        if (setContext(kPerMonitorContext)) return DpiAwareness::PerMonitor;
    }
    if (auto setAwareness = systemFunction<SetDpiAwareness>(L"shcore.dll", "SetProcessDpiAwareness"))
        if (SUCCEEDED(setAwareness(kProcessPerMonitorDpiAware))) return DpiAwareness::PerMonitor;
    return SetProcessDPIAware() ? DpiAwareness::System : DpiAwareness::None;
}

double systemScaleFactor() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // A failed query gives dpi 0 and so the scale 1.0.
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

double windowScaleFactor(HWND window) {
    static auto getDpiForWindow = systemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow)
        if (UINT dpi = getDpiForWindow(window)) return dpi / 96.0;
    return systemScaleFactor();
}

Theme systemTheme() {
    // Starts at 1 so that an unreadable or missing registry value reports the Light theme.
    DWORD light = 1;
    DWORD size = sizeof light;
    RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                 L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    return light == 0 ? Theme::Dark : Theme::Light;
}

std::optional<MonitorInfo> monitorInfo(HMONITOR monitor) {
    MONITORINFOEXW raw{};
    raw.cbSize = sizeof raw;
    if (!monitor || !GetMonitorInfoW(monitor, &raw)) return std::nullopt;
    MonitorInfo info;
    info.name = narrow(raw.szDevice);
    info.position = {raw.rcMonitor.left, raw.rcMonitor.top};
    // Sizes are right minus left and bottom minus top: a monitor with left -1920 and right 0 is
    // 1920 wide.
    info.size = {static_cast<std::uint32_t>(raw.rcMonitor.right - raw.rcMonitor.left),
                 static_cast<std::uint32_t>(raw.rcMonitor.bottom - raw.rcMonitor.top)};
    info.workAreaPosition = {raw.rcWork.left, raw.rcWork.top};
    info.workAreaSize = {static_cast<std::uint32_t>(raw.rcWork.right - raw.rcWork.left),
                         static_cast<std::uint32_t>(raw.rcWork.bottom - raw.rcWork.top)};
    info.scaleFactor = monitorScaleFactor(monitor);
    return info;
}

std::vector<MonitorInfo> allMonitors() {
    std::vector<MonitorInfo> monitors;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

}  // namespace morvane
