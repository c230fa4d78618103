#pragma once
#include <webkit2/webkit2.h>

#include "window/scheme.hpp"

namespace morvane::gtk {

// Hands one WebKit scheme request to a handler and finishes it with the handler's response, on the
// main thread, whenever and from whichever thread the handler answers.
void serveSchemeRequest(WebKitURISchemeRequest* request, const SchemeHandler& handler);

}  // namespace morvane::gtk
