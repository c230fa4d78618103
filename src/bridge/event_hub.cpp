/*
 * Keeps the host's record of page event listeners and mirrors it into each page through scripts.
 * listen stores a listener and registers it in the page's listener table, and unlisten removes
 * both. emit groups the matching listener ids by web view and runs one emit script per web view.
 * forgetWebview and forgetDocument drop host records without touching the page, and forgetDocument
 * also refuses later listens from that document. Event names are checked, and JSON values are
 * serialized as literals, before they go into script text.
 */
#include "bridge/event_hub.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

namespace morvane {
namespace {

using nlohmann::json;

// Serializes a value as ASCII-only JSON and replaces invalid UTF-8, so the dump does not throw on
// bad strings placed into a script.
std::string literal(const json& value) { return value.dump(-1, ' ', true, json::error_handler_t::replace); }

}  // namespace

EventTarget eventTargetFromJson(const json& value) {
    // A null target or kind "any" gives the default Any target with an empty label.
    if (value.is_null()) return {};
    if (!value.is_object() || !value.contains("kind") || !value["kind"].is_string())
        throw std::invalid_argument("an event target needs a kind");
    std::string kind = value["kind"];
    if (kind == "any") return {};
    if (kind != "window" && kind != "webview") throw std::invalid_argument("unknown event target kind " + kind);
    if (!value.contains("label") || !value["label"].is_string())
        throw std::invalid_argument("an event target needs a label");
    return {kind == "window" ? EventTarget::Kind::Window : EventTarget::Kind::Webview,
            value["label"].get<std::string>()};
}

void checkEventName(const std::string& name) {
    // Each byte is read as unsigned char, so std::isalnum never gets a negative value for
    // non-ASCII bytes.
    bool valid = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_';
    });
    if (!valid) throw std::invalid_argument("event names may hold only letters, digits, -, /, : and _");
}

std::uint32_t EventHub::listen(const std::string& event, const EventTarget& target, const std::string& webviewLabel,
                               DocumentId document, std::uint32_t handlerId) {
    checkEventName(event);
    // The name is checked first, so a bad name reports that error. The gone check stops a late
    // call from filing a listener for a forgotten document.
    if (gone_.contains(document)) throw std::invalid_argument("the page that asked for this listener is gone");
    // Ids start at 1, are shared across all events and are not reused.
    std::uint32_t id = nextId_++;
    listeners_.push_back({id, event, target, webviewLabel, document});
    // The handler check keeps the entry out of a newer document that the web view already shows.
    runScript_(webviewLabel, "(function(){var l=window.__MORVANE_LISTENERS__;if(!l||typeof window['_" +
                                 std::to_string(handlerId) + "']!=='function')return;var e=" + literal(event) +
                                 ";if(!l[e])l[e]=Object.create(null);l[e][" + std::to_string(id) +
                                 "]={handlerId:" + std::to_string(handlerId) + "};})();");
    return id;
}

void EventHub::unlisten(const std::string& event, std::uint32_t listenerId) {
    auto found = std::find_if(listeners_.begin(), listeners_.end(),
                              [&](const Listener& l) { return l.id == listenerId && l.event == event; });
    // An unknown id, or one registered under a different event name, is ignored and no page script
    // runs.
    if (found == listeners_.end()) return;
    // The label is copied because found is invalid once the entry is erased.
    std::string webview = found->webviewLabel;
    listeners_.erase(found);
    runScript_(webview, "(function(){var l=window.__MORVANE_LISTENERS__;var e=" + literal(event) +
                            ";if(l&&l[e])delete l[e][" + std::to_string(listenerId) + "];})();");
}

bool EventHub::reaches(const Listener& listener, const std::optional<EventTarget>& target) {
    // Both kind and label are compared. For example, an emit to window "main" reaches listeners
    // for window "main" or for any target, but not one for webview "main".
    return !target || listener.target.kind == EventTarget::Kind::Any || listener.target == *target;
}

void EventHub::emit(const std::string& event, const std::optional<EventTarget>& target, const json& payload,
                    const std::string& sourceWindow) {
    checkEventName(event);
    // The std::map orders web views by label, and each web view gets a single script that lists
    // all of its matching listener ids.
    std::map<std::string, std::vector<std::uint32_t>> idsByWebview;
    for (const Listener& listener : listeners_)
        if (listener.event == event && reaches(listener, target))
            idsByWebview[listener.webviewLabel].push_back(listener.id);
    json data = {{"event", event}, {"windowLabel", sourceWindow}, {"payload", payload}};
    for (const auto& [webview, ids] : idsByWebview)
        runScript_(webview, "window.__MORVANE_EMIT__&&window.__MORVANE_EMIT__(" + literal(data) + "," +
                                literal(json(ids)) + ");");
}

bool EventHub::hasListener(const std::string& event, const EventTarget& target) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.event == event && reaches(l, target); });
}

void EventHub::forgetWebview(const std::string& webviewLabel) {
    // Unlike forgetDocument, this does not mark anything gone, so later listens from that web view
    // are still accepted.
    std::erase_if(listeners_, [&](const Listener& l) { return l.webviewLabel == webviewLabel; });
}

void EventHub::forgetDocument(DocumentId document) {
    // kNoDocument is never recorded as gone, so callers outside any tracked document can keep
    // listening.
    gone_.add(document);
    std::erase_if(listeners_, [&](const Listener& l) { return l.document == document; });
}

}  // namespace morvane
