#pragma once
#include <webkit2/webkit2.h>

namespace morvane::gtk {

class GtkAppWindow;

// Takes file drops on the window's web view and reports them as window events, so the page is told
// instead of the engine opening the files.
void installDropTarget(GtkAppWindow& window);
// Detaches it again, before the window object goes; the web view itself may live on.
void removeDropTarget(WebKitWebView* view);

}  // namespace morvane::gtk
