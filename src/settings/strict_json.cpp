/*
 * Parses JSON through nlohmann's callback parse, so that a DuplicateFinder sees each container
 * open and close and each key as the parser meets it. The finder keeps a stack of open containers,
 * each with the key path to it and the names already seen. The policy maps each key to the name it
 * counts as, or excludes it, together with everything in its value. Only the first duplicate is
 * recorded. It is thrown after the parse finishes, so a syntax error takes precedence.
 */
#include "settings/strict_json.hpp"

#include <set>

namespace morvane {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says what and where.
std::string withoutExceptionTag(const std::string& message) {
    if (message.starts_with('[')) {
        if (auto end = message.find("] "); end != std::string::npos) return message.substr(end + 2);
    }
    return message;
}

// One object or list being parsed.
struct Container {
    bool isObject = false;
    // True by default, so the outermost container is checked. Nested containers take their value
    // from their parent in open.
    bool checked = true;
    std::vector<std::string> path;
    std::set<std::string> namesSeen;
    std::string currentName;  // the name of the key whose value is being parsed
    // Whether the current key was checked. A container opened as that key's value inherits this
    // flag.
    bool currentChecked = false;
};

class DuplicateFinder {
public:
    explicit DuplicateFinder(const DuplicateKeyPolicy& policy) : policy_(policy) {}

    // Returning true keeps every value, so the finder only watches and never changes the parsed
    // result.
    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: open(true); break;
            case Json::parse_event_t::array_start: open(false); break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end: open_.pop_back(); break;
            case Json::parse_event_t::key: onKey(parsed.get_ref<const std::string&>()); break;
            default: break;
        }
        return true;
    }

    const std::optional<DuplicateKeyError>& duplicate() const { return duplicate_; }

private:
    // Example: in {"app":{"windows":[{}]}} the object under "app" gets path ["app"]. The list gets
    // ["app","windows"]. The window object inside the list keeps ["app","windows"].
    void open(bool isObject) {
        Container container;
        container.isObject = isObject;
        if (!open_.empty()) {
            const Container& parent = open_.back();
            container.path = parent.path;
            if (parent.isObject) {
                container.checked = parent.currentChecked;
                container.path.push_back(parent.currentName);
            } else {
                container.checked = parent.checked;
            }
        }
        open_.push_back(std::move(container));
    }

    void onKey(const std::string& key) {
        Container& object = open_.back();
        std::optional<std::string> name;
        // An empty policy counts every key as written. A key in an unchecked container gets no
        // name.
        if (object.checked) name = policy_ ? policy_(object.path, key) : key;
        object.currentChecked = name.has_value();
        if (!name) return;
        object.currentName = *name;
        // Only the first duplicate is kept, so the error names the earliest one.
        if (!object.namesSeen.insert(*name).second && !duplicate_) duplicate_ = DuplicateKeyError(*name, object.path);
    }

    // Held by reference, so the policy must outlive the finder. In parseJsonWithoutDuplicates both
    // live for the same call.
    const DuplicateKeyPolicy& policy_;
    std::vector<Container> open_;
    std::optional<DuplicateKeyError> duplicate_;
};

}  // namespace

Json parseJsonWithoutDuplicates(std::string_view text, const DuplicateKeyPolicy& policy) {
    DuplicateFinder finder(policy);
    Json value;
    try {
        // std::ref makes the parser's copy of the callback act on `finder` itself, so the
        // duplicate it records is readable afterwards.
        value = Json::parse(text, std::ref(finder));
    } catch (const Json::exception& error) {
        throw JsonReadError("not valid JSON: " + withoutExceptionTag(error.what()));
    }
    if (finder.duplicate()) throw *finder.duplicate();
    return value;
}

}  // namespace morvane
