#pragma once
// The window system as the host sees it. A backend (src/window/gtk/, later src/window/win32/)
// implements these interfaces; nothing outside the backend includes a toolkit header.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ground/rgba_image.hpp"
#include "settings/app_settings.hpp"
#include "window/scheme.hpp"

namespace morvane {

// Name under which a page posts to the host's message channel (where the engine names channels).
inline constexpr const char* kMessageChannelName = "morvane";

struct PhysicalPosition {
    std::int64_t x = 0;
    std::int64_t y = 0;
};
struct PhysicalSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct MonitorInfo {
    std::optional<std::string> name;
    PhysicalPosition position;
    PhysicalSize size;
    PhysicalPosition workAreaPosition;
    PhysicalSize workAreaSize;
    double scaleFactor = 1.0;
};

// What the host asks of a web view when it is created.
struct WebViewSpec {
    std::string label;
    std::string startUrl;                   // e.g. "app://localhost/"
    std::optional<std::string> dataFolder;  // none: the engine's default
    std::string language;                   // e.g. "en-US"
    std::optional<std::string> userAgent;
    std::string engineArgs;
    bool devtools = false;
    bool zoomHotkeys = false;
    bool incognito = false;
    bool automation = false;  // allow a WebDriver session to drive this web view
    bool dragDropEnabled = true;
    std::vector<std::string> initScripts;                        // run at document start, in order, every document
    std::vector<std::pair<std::string, SchemeHandler>> schemes;  // private scheme name -> handler
    // The page's message channel, with the URL of the document that posted where the engine tells
    // it (empty where it does not).
    std::function<void(std::string message, std::string sourceUrl)> onMessage;
    // Invocations over the engine's direct line (window/invoke_link.hpp), as POST requests whose
    // Origin the backend took from the sending frame; none: pages use the schemes only.
    SchemeHandler invocations;
};

struct WindowEvent {
    enum class Kind {
        Resized,
        Moved,
        CloseRequested,
        Destroyed,
        Focused,
        Blurred,
        ScaleChanged,
        ThemeChanged,
        DragEntered,
        DragOver,
        Dropped,
        DragCancelled,
        PageLoaded,
        PageCommitted,  // a navigation committed: a new document starts at url, before its scripts run
        CreationFailed  // the web view could not start before its first page was shown
    };
    WindowEvent(Kind eventKind) : kind(eventKind) {}
    Kind kind;
    PhysicalSize size;               // Resized
    PhysicalPosition position;       // Moved, drag and drop
    double scaleFactor = 1.0;        // ScaleChanged
    Theme theme = Theme::Light;      // ThemeChanged
    std::vector<std::string> paths;  // DragEntered, Dropped
    std::string url;                 // PageLoaded, PageCommitted
    std::string error;               // CreationFailed
};

class WebView {
public:
    virtual ~WebView() = default;
    virtual const std::string& label() const = 0;
    virtual void evaluateScript(const std::string& script) = 0;
    virtual PhysicalPosition position() const = 0;
    virtual PhysicalSize size() const = 0;
    virtual void toggleDevtools() = 0;  // does nothing when developer tools are off
};

class Window {
public:
    virtual ~Window() = default;
    virtual const std::string& label() const = 0;
    virtual std::string title() const = 0;
    virtual PhysicalPosition innerPosition() const = 0;
    virtual PhysicalPosition outerPosition() const = 0;
    virtual PhysicalSize innerSize() const = 0;
    virtual PhysicalSize outerSize() const = 0;
    virtual double scaleFactor() const = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isMinimized() const = 0;
    virtual bool isFullscreen() const = 0;
    virtual bool isFocused() const = 0;
    virtual bool isVisible() const = 0;
    virtual bool isDecorated() const = 0;
    virtual bool isResizable() const = 0;
    virtual bool isMaximizable() const = 0;
    virtual bool isMinimizable() const = 0;
    virtual bool isClosable() const = 0;
    virtual Theme theme() const = 0;
    virtual void toggleMaximize() = 0;
    virtual std::vector<MonitorInfo> availableMonitors() const = 0;
    virtual std::optional<MonitorInfo> currentMonitor() const = 0;
    virtual std::optional<MonitorInfo> primaryMonitor() const = 0;
    virtual std::optional<MonitorInfo> monitorFromPoint(double x, double y) const = 0;
    virtual PhysicalPosition cursorPosition() const = 0;
    virtual void destroy() = 0;
    virtual WebView& webview() = 0;
};

// Called on the main thread for every window event. For CloseRequested, returning false vetoes the
// close; the return value of every other kind is ignored.
using WindowEventHandler = std::function<bool(Window&, const WindowEvent&)>;

class EventLoop {
public:
    enum class Event { Ready, ExitRequested, Exit };
    virtual ~EventLoop() = default;
    // Runs the loop on the calling thread and ends the process with the exit code; never returns.
    [[noreturn]] virtual void run(std::function<void(Event)> callback) = 0;
    // Ends the loop with this code once the current event is handled.
    virtual void requestExit(int code) = 0;
    // Runs a task on the loop's thread; callable from any thread.
    virtual void postToMain(std::function<void()> task) = 0;
    // Creates a window and its web view; throws std::runtime_error on failure.
    virtual Window& createWindow(const WindowSettings& settings, const RgbaImage& icon, WebViewSpec webview,
                                 WindowEventHandler onEvent) = 0;
    virtual std::vector<Window*> windows() = 0;
};

// The backend's event loop, bound to the calling thread; throws std::runtime_error when it cannot be made.
std::unique_ptr<EventLoop> createEventLoop();

}  // namespace morvane
