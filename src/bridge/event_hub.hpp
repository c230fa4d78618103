#pragma once
// Event listeners of the pages, kept by the host so that events from the host, from other pages
// and from windows reach exactly the listeners that asked for them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/document_id.hpp"

namespace morvane {

struct EventTarget {
    enum class Kind { Any, Window, Webview };
    Kind kind = Kind::Any;
    std::string label;
    bool operator==(const EventTarget&) const = default;
};

// Reads {"kind": "any" | "window" | "webview", "label": ...}; throws std::invalid_argument.
EventTarget eventTargetFromJson(const nlohmann::json& value);
// Event names: letters, digits, "-", "/", ":" and "_"; throws std::invalid_argument otherwise.
void checkEventName(const std::string& name);

class EventHub {
public:
    // Runs a script in the page of the web view with this label.
    using ScriptRunner = std::function<void(const std::string& webviewLabel, const std::string& script)>;
    explicit EventHub(ScriptRunner runScript) : runScript_(std::move(runScript)) {}

    // A listener in the page of webviewLabel, the document given; handlerId is the page's callback id.
    // Returns the listener id; throws std::invalid_argument when that document is gone.
    std::uint32_t listen(const std::string& event, const EventTarget& target, const std::string& webviewLabel,
                         DocumentId document, std::uint32_t handlerId);
    void unlisten(const std::string& event, std::uint32_t listenerId);

    // Without a target the event reaches every listener of its name; with one, the listeners that
    // listen to any target or to that one.
    void emit(const std::string& event, const std::optional<EventTarget>& target, const nlohmann::json& payload,
              const std::string& sourceWindow);
    bool hasListener(const std::string& event, const EventTarget& target) const;

    // The page of this web view went away (navigation, reload, close): its listeners with it.
    void forgetWebview(const std::string& webviewLabel);
    // That document went: its listeners with it, and a late listen call from it is refused.
    void forgetDocument(DocumentId document);

private:
    struct Listener {
        std::uint32_t id;
        std::string event;
        EventTarget target;
        std::string webviewLabel;
        DocumentId document;
    };
    static bool reaches(const Listener& listener, const std::optional<EventTarget>& target);

    ScriptRunner runScript_;
    std::vector<Listener> listeners_;
    GoneDocuments gone_;
    std::uint32_t nextId_ = 1;
};

}  // namespace morvane
