#include "bridge/groups/command_groups.hpp"
#include "bridge/groups/window_json.hpp"

namespace morvane {

CommandGroup makeWebviewGroup(const GroupServices& services) {
    CommandGroup group{"webview", {}, {}};
    auto add = [&](const char* name, std::function<nlohmann::json(WebView&)> run) {
        group.commands[name] = {[services, run](CommandCall& call) {
            return CommandResult::resolve(run(targetWindow(services, call).webview()));
        }};
    };
    add("webview_position", [](WebView& v) { return toJson(v.position()); });
    add("webview_size", [](WebView& v) { return toJson(v.size()); });
    // The web view ignores the toggle when its settings keep the developer tools off.
    add("internal_toggle_devtools", [](WebView& v) {
        v.toggleDevtools();
        return nlohmann::json(nullptr);
    });
    return group;
}

}  // namespace morvane
