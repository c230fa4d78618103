#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "window/platform.hpp"

namespace morvane {

// One top-level window whose client area the web view fills.
class Win32Window final : public Window {
public:
    // Creates the window (not yet shown); throws std::runtime_error on failure.
    Win32Window(const WindowSettings& settings, const RgbaImage& icon, WindowEventHandler onEvent);
    ~Win32Window() override;

    // Creates the web view and shows the window; throws std::runtime_error if the engine cannot start.
    void attachWebView(WebViewSpec spec);
    HWND handle() const { return hwnd_; }
    bool destroyed() const { return hwnd_ == nullptr; }
    HACCEL accelerators() const { return accelerators_; }

    const std::string& label() const override { return label_; }
    std::string title() const override;
    PhysicalPosition innerPosition() const override;
    PhysicalPosition outerPosition() const override;
    PhysicalSize innerSize() const override;
    PhysicalSize outerSize() const override;
    double scaleFactor() const override;
    bool isMaximized() const override { return IsZoomed(hwnd_); }
    bool isMinimized() const override { return IsIconic(hwnd_); }
    bool isFullscreen() const override { return false; }
    bool isFocused() const override { return GetForegroundWindow() == hwnd_; }
    bool isVisible() const override { return IsWindowVisible(hwnd_); }
    bool isDecorated() const override { return hasStyle(WS_CAPTION); }
    bool isResizable() const override { return hasStyle(WS_THICKFRAME); }
    bool isMaximizable() const override { return hasStyle(WS_MAXIMIZEBOX); }
    bool isMinimizable() const override { return hasStyle(WS_MINIMIZEBOX); }
    bool isClosable() const override { return closable_; }
    Theme theme() const override;
    void toggleMaximize() override;
    std::vector<MonitorInfo> availableMonitors() const override;
    std::optional<MonitorInfo> currentMonitor() const override;
    std::optional<MonitorInfo> primaryMonitor() const override;
    std::optional<MonitorInfo> monitorFromPoint(double x, double y) const override;
    PhysicalPosition cursorPosition() const override;
    void destroy() override;
    WebView& webview() override { return *webview_; }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool emit(const WindowEvent& event);
    bool hasStyle(LONG_PTR style) const { return (GetWindowLongPtrW(hwnd_, GWL_STYLE) & style) != 0; }

    std::string label_;
    HWND hwnd_ = nullptr;
    HICON icon_ = nullptr;
    HACCEL accelerators_ = nullptr;  // the window menu's shortcuts, once it has one
    bool closable_ = true;
    bool maximizeAtStart_ = false;
    bool visibleAtStart_ = true;
    bool reporting_ = false;  // events reach the handler only once the web view exists
    WindowEventHandler onEvent_;
    std::unique_ptr<WebView> webview_;
};

// The window class's name, registered once per process.
const wchar_t* registerWindowClass();

}  // namespace morvane
