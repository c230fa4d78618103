#include "window/win32/webview_host.hpp"

#include <stdexcept>

namespace morvane {

// This build carries no web-view engine yet.
std::unique_ptr<WebView> createWebView(HWND, WebViewSpec, std::function<void(const WindowEvent&)>) {
    throw std::runtime_error("no web view engine is available in this build");
}

}  // namespace morvane
