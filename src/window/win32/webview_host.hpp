#pragma once
// Where the Win32 window gets its web view: the one seam between the window and the engine.
#include <windows.h>

#include <functional>
#include <memory>

#include "window/platform.hpp"

namespace morvane {

// Creates the web view filling the client area of parent; throws std::runtime_error when the engine
// cannot be started. emit reports the web view's own events (page loaded, creation failed, drops).
std::unique_ptr<WebView> createWebView(HWND parent, WebViewSpec spec, std::function<void(const WindowEvent&)> emit);

}  // namespace morvane
