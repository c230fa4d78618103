/*
 * Every override returns or flips a public field, so a test sets fields to stage the platform's
 * state and reads them afterwards to see what the code under test did. FakeWindow owns its
 * FakeWebView, which webview() hands out by reference. The web view records evaluated scripts and
 * counts devtools toggles instead of acting on them. The defaults describe a visible, focused,
 * decorated window at scale 1 on a single 1920x1080 monitor.
 */
#pragma once
// A window and web view held in memory, for tests of code that talks to the platform interface.
#include <string>
#include <vector>

#include "window/platform.hpp"

namespace morvane::testing {

class FakeWebView : public WebView {
public:
    std::string labelText = "main";
    std::vector<std::string> scripts;  // every script evaluated, in order
    PhysicalPosition positionValue{0, 0};
    PhysicalSize sizeValue{800, 600};
    int devtoolsToggles = 0;

    const std::string& label() const override { return labelText; }
    void evaluateScript(const std::string& script) override { scripts.push_back(script); }
    PhysicalPosition position() const override { return positionValue; }
    PhysicalSize size() const override { return sizeValue; }
    void toggleDevtools() override { ++devtoolsToggles; }
};

class FakeWindow : public Window {
public:
    std::string labelText = "main";
    std::string titleText = "Morvane Studios Cloud";
    // The outer frame starts 30 pixels above the inner area and is 30 pixels taller, so the two
    // pairs of values stay consistent with each other.
    PhysicalPosition inner{10, 40}, outer{10, 10};
    PhysicalSize innerSizeValue{800, 600}, outerSizeValue{800, 630};
    double scale = 1.0;
    bool maximized = false, minimized = false, fullscreen = false, focused = true, visible = true;
    bool decorated = true, resizable = true, maximizable = true, minimizable = true, closable = true;
    Theme themeValue = Theme::Light;
    // This single default monitor is also what currentMonitor and primaryMonitor return below.
    std::vector<MonitorInfo> monitors{MonitorInfo{"screen-0", {0, 0}, {1920, 1080}, {0, 0}, {1920, 1050}, 1.0}};
    PhysicalPosition cursor{5, 6};
    bool destroyed = false;
    FakeWebView view;

    const std::string& label() const override { return labelText; }
    std::string title() const override { return titleText; }
    PhysicalPosition innerPosition() const override { return inner; }
    PhysicalPosition outerPosition() const override { return outer; }
    PhysicalSize innerSize() const override { return innerSizeValue; }
    PhysicalSize outerSize() const override { return outerSizeValue; }
    double scaleFactor() const override { return scale; }
    bool isMaximized() const override { return maximized; }
    bool isMinimized() const override { return minimized; }
    bool isFullscreen() const override { return fullscreen; }
    bool isFocused() const override { return focused; }
    bool isVisible() const override { return visible; }
    bool isDecorated() const override { return decorated; }
    bool isResizable() const override { return resizable; }
    bool isMaximizable() const override { return maximizable; }
    bool isMinimizable() const override { return minimizable; }
    bool isClosable() const override { return closable; }
    Theme theme() const override { return themeValue; }
    // Only the flag flips; sizes and positions stay as the test set them.
    void toggleMaximize() override { maximized = !maximized; }
    std::vector<MonitorInfo> availableMonitors() const override { return monitors; }
    // Both return the first monitor, so a test that empties monitors must not reach these calls,
    // since front() on an empty vector is undefined.
    std::optional<MonitorInfo> currentMonitor() const override { return monitors.front(); }
    std::optional<MonitorInfo> primaryMonitor() const override { return monitors.front(); }
    // Hit-tests the point against each monitor in order, inclusive at the top-left and exclusive
    // at the right and bottom edges. With the default screen, (1919, 0) finds it and (1920, 0)
    // gives nullopt.
    std::optional<MonitorInfo> monitorFromPoint(double x, double y) const override {
        for (const MonitorInfo& m : monitors)
            if (x >= m.position.x && y >= m.position.y && x < m.position.x + m.size.width &&
                y < m.position.y + m.size.height)
                return m;
        return std::nullopt;
    }
    PhysicalPosition cursorPosition() const override { return cursor; }
    // Only marks the window; the fake stays usable, so a test can still read its fields
    // afterwards.
    void destroy() override { destroyed = true; }
    WebView& webview() override { return view; }
};

}  // namespace morvane::testing
