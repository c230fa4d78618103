/*
 * Declares the GTK and WebKit window backend. GtkAppWindow builds and owns a native window and its
 * web view, answers state and monitor queries, and forwards toolkit signals through its static
 * callbacks. GtkWebView wraps the view and serves the web view interface for its window. emit is
 * how the callbacks report events to the window's handler.
 */
#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "window/gtk/gobject_ptr.hpp"
#include "window/platform.hpp"

namespace morvane::gtk {

// Holds a borrowed view pointer that stays null until attach is called, so widget() returns null
// before then.
class GtkWebView final : public WebView {
public:
    GtkWebView(std::string label, bool devtools) : label_(std::move(label)), devtools_(devtools) {}
    // Only stores the pointer and takes no reference of its own.
    void attach(WebKitWebView* view) { view_ = view; }
    const std::string& label() const override { return label_; }
    void evaluateScript(const std::string& script) override;
    PhysicalPosition position() const override;
    PhysicalSize size() const override;
    void toggleDevtools() override;
    WebKitWebView* widget() const { return view_; }

private:
    std::string label_;
    WebKitWebView* view_ = nullptr;
    bool devtools_;
};

class GtkAppWindow final : public Window {
public:
    // Builds the native window and its web view; throws std::runtime_error when either cannot be made.
    GtkAppWindow(const WindowSettings& settings, const RgbaImage& icon, WebViewSpec spec, WindowEventHandler onEvent,
                 WebKitWebContext* context, std::function<void(GtkAppWindow&)> onDestroyed);
    ~GtkAppWindow() override;

    const std::string& label() const override { return label_; }
    std::string title() const override;
    PhysicalPosition innerPosition() const override;
    PhysicalPosition outerPosition() const override;
    PhysicalSize innerSize() const override;
    PhysicalSize outerSize() const override;
    double scaleFactor() const override;
    bool isMaximized() const override;
    bool isMinimized() const override;
    bool isFullscreen() const override;
    bool isFocused() const override;
    bool isVisible() const override;
    bool isDecorated() const override;
    bool isResizable() const override;
    bool isMaximizable() const override { return maximizable_; }
    bool isMinimizable() const override { return minimizable_; }
    bool isClosable() const override;
    Theme theme() const override;
    void toggleMaximize() override;
    std::vector<MonitorInfo> availableMonitors() const override;
    std::optional<MonitorInfo> currentMonitor() const override;
    std::optional<MonitorInfo> primaryMonitor() const override;
    std::optional<MonitorInfo> monitorFromPoint(double x, double y) const override;
    PhysicalPosition cursorPosition() const override;
    void destroy() override;
    WebView& webview() override { return webview_; }

    GtkWindow* widget() const { return window_; }
    WebKitWebView* viewWidget() const { return webview_.widget(); }
    // Returns true when no handler is set, otherwise whatever the handler answers for this event.
    bool emit(const WindowEvent& event) { return onEvent_ ? onEvent_(*this, event) : true; }

private:
    // Static so they can be passed to GLib as plain C callbacks; each gets the window back through
    // its trailing gpointer.
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
    static void onDestroy(GtkWidget*, gpointer self);
    static gboolean onConfigure(GtkWidget*, GdkEventConfigure*, gpointer self);
    static gboolean onFocusIn(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean onFocusOut(GtkWidget*, GdkEvent*, gpointer self);
    static void onScaleFactor(GObject*, GParamSpec*, gpointer self);
    static void onThemeSetting(GObject*, GParamSpec*, gpointer self);
    static void onRealize(GtkWidget*, gpointer self);
    static gboolean onWindowState(GtkWidget*, GdkEventWindowState*, gpointer self);
    static void onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent, gpointer self);
    static gboolean onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
    static void onCloseRequestFromView(WebKitWebView*, gpointer self);

    void applySettings(const WindowSettings& settings, const RgbaImage& icon);
    WebKitWebView* makeWebView(const WebViewSpec& spec, WebKitWebContext* context);
    MonitorInfo describe(GdkMonitor* monitor) const;

    std::string label_;
    GtkWindow* window_ = nullptr;
    // window_ is a plain pointer for direct calls, while windowRef_, like viewRef_ and content_,
    // holds its object through GObjectPtr.
    GObjectPtr<GtkWindow> windowRef_;
    GObjectPtr<WebKitWebView> viewRef_;
    GObjectPtr<WebKitUserContentManager> content_;
    GtkWebView webview_;
    WindowEventHandler onEvent_;
    std::function<void(std::string, std::string)> onMessage_;
    std::function<void(GtkAppWindow&)> onDestroyed_;
    // A GLib signal handler id is never 0, so 0 here means no theme handler is connected.
    gulong themeHandler_ = 0;
    // Starts with no state flags set.
    GdkWindowState state_ = GdkWindowState(0);
    // Starts at INT64_MIN on both axes, a position no real window has, so the first reported
    // position never equals it.
    PhysicalPosition lastPosition_{INT64_MIN, INT64_MIN};
    PhysicalSize lastSize_;
    bool maximizable_ = true;
    bool minimizable_ = true;
    bool dragDropEnabled_ = true;
    bool destroyed_ = false;
    bool pageShown_ = false;
};

}  // namespace morvane::gtk
