#pragma once
// One WebView2 web view filling a window's client area: environment, controller, settings, private
// schemes, page scripts, message channel and navigation, in that order.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "window/platform.hpp"

namespace morvane::webview2 {

// What the web view tells the window that holds it. All calls come on the window's thread.
struct WebViewHooks {
    // Creation failed after it started (an error from a completion handler); the text is readable.
    std::function<void(const std::string& error)> onCreationFailed;
    // A top-level navigation begins: a new document will show this URL.
    std::function<void(const std::string& url)> onNavigationStarting;
    std::function<void(const std::string& url)> onPageLoaded;
    // A text posted through the message channel, with the URL of the document that sent it.
    std::function<void(const std::string& message, const std::string& sourceUrl)> onMessage;
    // Runs a task on the window's thread; callable from any thread.
    std::function<void(std::function<void()>)> postToMain;
};

class WebView2Host {
public:
    // Starts creating the web view in `parent`; the rest completes through the message loop.
    // Throws std::runtime_error when it cannot even start: no loader, or the environment call fails.
    WebView2Host(HWND parent, const WebViewSpec& spec, WebViewHooks hooks);
    ~WebView2Host();
    WebView2Host(const WebView2Host&) = delete;
    WebView2Host& operator=(const WebView2Host&) = delete;

    // Follow the parent: its client area (physical pixels), visibility, focus and moves.
    void setBounds(const RECT& clientArea);
    void setVisible(bool visible);
    void focus();
    void parentMoved();
    void evaluateScript(const std::string& script);
    bool ready() const;

    struct State;  // shared with the handlers the runtime holds

private:
    std::shared_ptr<State> state_;
};

}  // namespace morvane::webview2
