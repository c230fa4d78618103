/*
 * Turns platform window events into page events. windowEventName maps each kind to a name suffix,
 * and forwardWindowEvent builds a JSON payload for the event and emits it through EventHub to
 * listeners targeting this window. Kinds with an empty name, and drag-and-drop kinds while drops
 * are off, are dropped but still report no veto. A close request is vetoed whenever a listener for
 * it exists, so the page decides instead.
 */
#include "bridge/window_events.hpp"

#include "bridge/groups/window_json.hpp"

namespace morvane {

std::string windowEventName(WindowEvent::Kind kind) {
    using Kind = WindowEvent::Kind;
    switch (kind) {
        case Kind::Resized: return "resize";
        case Kind::Moved: return "move";
        case Kind::CloseRequested: return "close-requested";
        case Kind::Destroyed: return "destroyed";
        case Kind::Focused: return "focus";
        case Kind::Blurred: return "blur";
        case Kind::ScaleChanged: return "scale-change";
        case Kind::ThemeChanged: return "theme-changed";
        case Kind::DragEntered: return "drag";
        case Kind::DragOver: return "drop-over";
        case Kind::Dropped: return "drop";
        case Kind::DragCancelled: return "drag-cancelled";
        // These kinds map to "", which forwardWindowEvent takes as an event pages are not told
        // about.
        case Kind::PageLoaded:
        case Kind::PageCommitted:
        case Kind::CreationFailed: return "";
    }
    return "";
}

bool forwardWindowEvent(EventHub& events, const std::string& prefix, Window& window, const WindowEvent& event,
                        bool dragDropEnabled) {
    using Kind = WindowEvent::Kind;
    std::string name = windowEventName(event.kind);
    if (name.empty()) return true;
    bool isDrop = event.kind == Kind::DragEntered || event.kind == Kind::DragOver || event.kind == Kind::Dropped ||
                  event.kind == Kind::DragCancelled;
    if (isDrop && !dragDropEnabled) return true;

    // Kinds without a case below, such as focus, blur or close-requested, are emitted with a null
    // payload.
    nlohmann::json payload = nullptr;
    switch (event.kind) {
        case Kind::Resized: payload = toJson(event.size); break;
        case Kind::Moved: payload = toJson(event.position); break;
        case Kind::ScaleChanged:
            // The size is read from the window itself at emit time rather than taken from the
            // event.
            payload = {{"scaleFactor", event.scaleFactor}, {"size", toJson(window.innerSize())}};
            break;
        case Kind::ThemeChanged: payload = toJson(event.theme); break;
        case Kind::DragEntered:
        case Kind::Dropped: payload = {{"paths", event.paths}, {"position", toJson(event.position)}}; break;
        case Kind::DragOver: payload = {{"position", toJson(event.position)}}; break;
        default: break;
    }
    const std::string eventName = prefix + name;
    const EventTarget target{EventTarget::Kind::Window, window.label()};
    // hasListener is checked before emit, so the veto reflects the listeners registered when the
    // request arrives.
    bool vetoed = event.kind == Kind::CloseRequested && events.hasListener(eventName, target);
    events.emit(eventName, target, payload, window.label());
    return !vetoed;
}

}  // namespace morvane
