#pragma once
// Private-scheme requests between the runtime's resource objects and the toolkit-free handlers.
#include <string>
#include <string_view>

#include "window/scheme.hpp"
#include "window/win32/webview2/com.hpp"
#include "window/win32/webview2/webview2_abi.hpp"

namespace morvane::webview2 {

// "http://app.localhost/x" -> "app://localhost/x": every occurrence of the HTTP form's prefix.
std::string toSchemeForm(std::string_view url, std::string_view scheme);
// "<scheme>://localhost/x" -> "http://<scheme>.localhost/x"; other URLs unchanged.
std::string toHttpForm(std::string_view url, std::string_view scheme);

// Method, URL (as the runtime reports it), headers in order and the whole body.
SchemeRequest readRequest(ICoreWebView2WebResourceRequest& request);

// Header lines as the runtime takes them: lower-case name, ": ", value, line feed.
std::wstring headerLines(const HeaderList& headers);

// The runtime's response object for a handler's answer; if the runtime refuses it, a body-less
// 400 "Bad Request" instead (empty only if even that is refused).
ComRef<ICoreWebView2WebResourceResponse> makeResponse(ICoreWebView2Environment& environment,
                                                      const SchemeResponse& response);

}  // namespace morvane::webview2
