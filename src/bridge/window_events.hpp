#pragma once
// Window events as page events.
#include <string>

#include "bridge/event_hub.hpp"
#include "window/platform.hpp"

namespace morvane {

// The event name after the prefix, e.g. "resize"; empty for kinds the page is not told about.
std::string windowEventName(WindowEvent::Kind kind);

// Emits the event to the listeners of this window. Returns false to veto a close request, which
// happens when a page listens to the window's close-requested event: the page decides instead.
// File-drop events are told only when the window takes drops.
bool forwardWindowEvent(EventHub& events, const std::string& prefix, Window& window, const WindowEvent& event,
                        bool dragDropEnabled);

}  // namespace morvane
