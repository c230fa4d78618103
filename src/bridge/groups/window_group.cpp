/*
 * Serves the window commands for the page: geometry, state flags, theme, cursor and monitors, plus
 * a maximize toggle. Every command first finds its window with targetWindow and then converts the
 * answer with the window_json helpers. targetWindow is also used by the webview group. Unlike the
 * path group, these commands are registered without the worker-thread choice.
 */
#include <stdexcept>

#include "bridge/groups/command_groups.hpp"
#include "bridge/groups/window_json.hpp"
#include "bridge/page_scripts.hpp"

namespace morvane {

// Picks the window for a call. With no "label", or with the caller's own label, it returns the
// calling window. Otherwise it searches the loop's windows by label.
Window& targetWindow(const GroupServices& services, const CommandCall& call) {
    auto label = optionalPayloadField<std::string>(call, "label");
    if (!label || (call.window != nullptr && *label == call.window->label())) {
        // A call with no calling window can only reach a window by naming a different label.
        if (call.window == nullptr) throw std::runtime_error("the calling window is gone");
        return *call.window;
    }
    // Without a loop, any label other than the caller's fails, as it does in the tests that pass
    // empty services.
    if (services.loop != nullptr)
        for (Window* window : services.loop->windows())
            if (window->label() == *label) return *window;
    // For example the label "elsewhere" gives "window elsewhere not found".
    throw std::invalid_argument("window " + *label + " not found");
}

CommandGroup makeWindowGroup(const GroupServices& services) {
    CommandGroup group{
        "window", {}, fillPageScript("7_window_group.js", {{"DRAG_REGION_ATTRIBUTE", jsString(kDragRegionAttribute)}})};
    // Every command reads the window named by the call (or the caller's).
    auto add = [&](const char* name, std::function<nlohmann::json(Window&, const CommandCall&)> query) {
        // The services are copied into each command, and the window is looked up on every call,
        // not once.
        group.commands[name] = {[services, query](CommandCall& call) {
            return CommandResult::resolve(query(targetWindow(services, call), call));
        }};
    };
    // The call parameter is generic, and the std::function passes it as a const CommandCall&;
    // queries that read no payload ignore it.
    add("title", [](Window& w, auto&) { return w.title(); });
    add("inner_position", [](Window& w, auto&) { return toJson(w.innerPosition()); });
    add("outer_position", [](Window& w, auto&) { return toJson(w.outerPosition()); });
    add("inner_size", [](Window& w, auto&) { return toJson(w.innerSize()); });
    add("outer_size", [](Window& w, auto&) { return toJson(w.outerSize()); });
    add("scale_factor", [](Window& w, auto&) { return w.scaleFactor(); });
    add("is_maximized", [](Window& w, auto&) { return w.isMaximized(); });
    add("is_minimized", [](Window& w, auto&) { return w.isMinimized(); });
    add("is_fullscreen", [](Window& w, auto&) { return w.isFullscreen(); });
    add("is_focused", [](Window& w, auto&) { return w.isFocused(); });
    add("is_visible", [](Window& w, auto&) { return w.isVisible(); });
    add("is_decorated", [](Window& w, auto&) { return w.isDecorated(); });
    add("is_resizable", [](Window& w, auto&) { return w.isResizable(); });
    add("is_maximizable", [](Window& w, auto&) { return w.isMaximizable(); });
    add("is_minimizable", [](Window& w, auto&) { return w.isMinimizable(); });
    add("is_closable", [](Window& w, auto&) { return w.isClosable(); });
    add("theme", [](Window& w, auto&) { return toJson(w.theme()); });
    add("cursor_position", [](Window& w, auto&) { return toJson(w.cursorPosition()); });
    add("current_monitor", [](Window& w, auto&) { return toJson(w.currentMonitor()); });
    add("primary_monitor", [](Window& w, auto&) { return toJson(w.primaryMonitor()); });
    add("available_monitors", [](Window& w, auto&) {
        nlohmann::json list = nlohmann::json::array();
        for (const MonitorInfo& m : w.availableMonitors()) list.push_back(toJson(m));
        return list;
    });
    // Both "x" and "y" are required. A point on no monitor gives null through the optional
    // overload of toJson.
    add("monitor_from_point", [](Window& w, const CommandCall& call) {
        return toJson(w.monitorFromPoint(payloadField<double>(call, "x"), payloadField<double>(call, "y")));
    });
    // The drag-region double click: a window that may not be resized or maximized stays as it is.
    add("internal_toggle_maximize", [](Window& w, auto&) {
        if (w.isResizable() && w.isMaximizable()) w.toggleMaximize();
        return nlohmann::json(nullptr);
    });
    return group;
}

}  // namespace morvane
