#pragma once
namespace morvane::gtk {

class GtkAppWindow;

// Takes file drops on the window's web view and reports them as window events, so the page is told
// instead of the engine opening the files.
void installDropTarget(GtkAppWindow& window);

}  // namespace morvane::gtk
