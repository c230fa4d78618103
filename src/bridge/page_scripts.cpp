/*
 * Builds the JavaScript injected into pages by filling @NAME@ placeholders in the page script
 * sources with ready-made script text. buildPageScripts fills the six numbered scripts in a fixed
 * order, then appends each non-empty group script. Most values are quoted as JSON, so they are
 * valid script literals. metadataRefreshScript later replaces the window and webview lists in
 * window.__MORVANE__.metadata, if the page has that object.
 */
#include "bridge/page_scripts.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "bridge/ipc_protocol.hpp"
#include "bridge/page_script_sources.hpp"
#include "window/invoke_link.hpp"

namespace morvane {
namespace {

using nlohmann::json;

// The output is compact and ASCII-only, and invalid UTF-8 is replaced instead of throwing, because
// it lands directly in script text.
std::string literal(const json& value) { return value.dump(-1, ' ', true, json::error_handler_t::replace); }

// Each label becomes {"label": label}, so {"main"} yields [{"label":"main"}].
json windowList(const std::vector<std::string>& windows) {
    json list = json::array();
    for (const auto& label : windows) list.push_back({{"label", label}});
    return list;
}

json webviewList(const std::vector<WebviewLabels>& webviews) {
    json list = json::array();
    for (const auto& webview : webviews)
        list.push_back({{"windowLabel", webview.windowLabel}, {"label", webview.label}});
    return list;
}

}  // namespace

// Quotes text as a JSON string with non-ASCII characters escaped, which also serves as a script
// string literal.
std::string jsString(std::string_view text) { return literal(json(std::string(text))); }

// Each '@' opens a placeholder that runs to the next '@', and its value is inserted verbatim. For
// "a@X@b" with X mapped to "1", the result is "a1b". An '@' with no closing partner gives the
// empty name, which is looked up like any other.
std::string fillPageScript(std::string_view fileName, const std::map<std::string, std::string>& values) {
    std::string text(pageScriptSource(fileName));
    // An empty source throws, so a missing script fails loudly instead of injecting nothing.
    if (text.empty()) throw std::logic_error("no page script " + std::string(fileName));
    std::string out;
    for (std::size_t pos = 0;;) {
        std::size_t open = text.find('@', pos);
        if (open == std::string::npos) {
            out.append(text, pos);
            break;
        }
        std::size_t close = text.find('@', open + 1);
        std::string name = close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
        auto value = values.find(name);
        // A placeholder without a value throws, so every name a script uses must be supplied by
        // its caller, even when the value is empty.
        if (value == values.end()) throw std::logic_error("page script " + std::string(fileName) + " needs " + name);
        out.append(text, pos, open - pos);
        out += value->second;
        pos = close + 1;
    }
    return out;
}

std::vector<std::string> buildPageScripts(const PageEnvironment& env) {
    std::vector<std::string> scripts;
    // Scripts are pushed in the order of their file numbers, and callers receive them in that
    // order.
    scripts.push_back(fillPageScript("1_message_channel.js", {{"MESSAGE_HANDLER", jsString(env.messageHandler)}}));
    scripts.push_back(fillPageScript("2_pointer_reports.js", {}));
    scripts.push_back(fillPageScript("3_marker_namespace.js", {}));
    // Gives the sender script the header names that the IPC scheme expects, keyed by the field
    // each one carries.
    json headers = {{"invokeKey", std::string(ipc::kInvokeKeyHeader)},
                    {"callback", std::string(ipc::kCallbackHeader)},
                    {"error", std::string(ipc::kErrorHeader)}};
    scripts.push_back(fillPageScript("4_sender.js", {{"INVOKE_KEY", jsString(env.invokeKey)},
                                                     {"OS_NAME", jsString(env.osName)},
                                                     {"IPC_SCHEME", jsString("ipc")},
                                                     {"LINK_NAME", jsString(kInvokeLinkName)},
                                                     {"CHANNEL_FETCH_COMMAND", jsString(ipc::kChannelFetchCommand)},
                                                     {"HEADERS", literal(headers)},
                                                     {"DROPPED_STATUS", std::to_string(ipc::kDroppedStatus)}}));
    scripts.push_back(fillPageScript(
        "5_metadata.js",
        {{"WINDOWS", literal(windowList(env.windows))},
         {"WEBVIEWS", literal(webviewList(env.webviews))},
         {"CURRENT_WINDOW", literal(json{{"label", env.current.windowLabel}})},
         {"CURRENT_WEBVIEW", literal(json{{"windowLabel", env.current.windowLabel}, {"label", env.current.label}})}}));
    scripts.push_back(fillPageScript(
        "6_main.js", {{"OS_NAME", jsString(env.osName)},
                      {"CHANNEL_ID_HEADER", jsString(ipc::kChannelIdHeader)},
                      {"FREEZE_PROTOTYPE", env.freezePrototype ? "Object.freeze(Object.prototype);" : ""},
                      {"API_BUNDLE", ""}}));
    // Empty group scripts are skipped, so the count is six plus the non-empty group scripts.
    for (const std::string& script : env.groupScripts)
        if (!script.empty()) scripts.push_back(script);
    return scripts;
}

// If the page lacks the metadata object, the script returns without changing anything.
std::string metadataRefreshScript(const std::vector<std::string>& windows, const std::vector<WebviewLabels>& webviews) {
    return "(function(){var m=window.__MORVANE__&&window.__MORVANE__.metadata;if(!m)return;m.windows=" +
           literal(windowList(windows)) + ";m.webviews=" + literal(webviewList(webviews)) + ";})();";
}

}  // namespace morvane
