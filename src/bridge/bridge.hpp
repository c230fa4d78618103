#pragma once
// The command bridge as the application manager sees it: the page environment of each web view,
// the IPC scheme handler, the message channel and window events travelling to the page.
#include <memory>
#include <string>
#include <vector>

#include "window/platform.hpp"

namespace morvane {

struct AppContext;

class Bridge {
public:
    static constexpr const char* kIpcScheme = "ipc";
    // The page's message channel: the web view layer registers a script message handler of this name
    // (window.webkit.messageHandlers.<name> on WebKitGTK) and hands every text to onPageMessage.
    static constexpr const char* kMessageHandler = "morvane";
    // The scheme the application's pages are served on; their origin is "app://localhost".
    static constexpr const char* kAppScheme = "app";
    // Window events reach page listeners as events named with this prefix ("morvane://resize", ...).
    static constexpr const char* kWindowEventPrefix = "morvane://";

    // Registers the built-in command groups; throws std::runtime_error if one cannot be set up.
    Bridge(const AppContext& context, std::string invokeKey, EventLoop& loop);
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // Scripts every document of this web view starts with, in order.
    std::vector<std::string> pageScripts(const std::string& windowLabel, const std::string& webviewLabel) const;
    // The IPC scheme handler of one web view.
    SchemeHandler ipcHandler(const std::string& windowLabel, const std::string& webviewLabel);
    // A text posted by a page through the web view's message channel.
    void onPageMessage(Window& window, const std::string& message);
    // A window event; returns false to veto a close request. PageLoaded must come when a navigation
    // commits (before the new document's scripts run), with the new URL.
    bool onWindowEvent(Window& window, const WindowEvent& event);
    // A window or web view appeared or went (call it once EventLoop::windows() no longer lists a
    // destroyed window): refresh the labels every page holds.
    void onWindowsChanged();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace morvane
