#pragma once
#include <webkit2/webkit2.h>

#include "window/scheme.hpp"

namespace morvane::gtk {

// Hands the invocations that the web-process extension sends from this web view to handler, as
// POST requests whose Origin is the sending frame's URI as the engine knows it (whatever the page
// put in its headers), and sends the answer back. The handler lives as long as the view.
void connectInvocations(WebKitWebView* view, SchemeHandler handler);

}  // namespace morvane::gtk
