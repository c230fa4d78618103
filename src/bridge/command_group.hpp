#pragma once
// A command group: a table from command name to handler. Handlers never check permissions: the
// dispatcher has checked the grants before it looks a handler up.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/command_grants.hpp"
#include "bridge/command_value.hpp"
#include "bridge/document_id.hpp"
#include "window/platform.hpp"

namespace morvane {

struct CommandCall {
    std::string command;
    CommandValue payload;
    std::vector<CommandGrant> grants;
    HeaderList headers;
    std::string windowLabel;
    std::string webviewLabel;
    // The calling window; only for handlers that run on the main thread.
    Window* window = nullptr;
    DocumentId document = kNoDocument;  // the calling page
};

struct CommandEntry {
    enum class Thread { Main, Worker };
    std::function<CommandResult(CommandCall&)> run;
    Thread thread = Thread::Main;
};

struct CommandGroup {
    std::string name;
    std::map<std::string, CommandEntry, std::less<>> commands;
    // Runs in every document after the main page script, in registration order; may be empty.
    std::string pageScript;
};

// Where handlers run: the main thread (where invocations arrive) or a worker pool whose results
// come back to the main thread.
class TaskRunner {
public:
    virtual ~TaskRunner() = default;
    virtual void runOnWorker(std::function<void()> task) = 0;
    virtual void runOnMain(std::function<void()> task) = 0;
};

// Reading a member of a JSON object payload, with a clear error for the page when it is wrong.
struct PayloadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
const nlohmann::json& payloadObject(const CommandCall& call);

namespace detail {
// nlohmann converts -1 or 2^40 to an unsigned type by wrapping; arguments must fit instead.
template <typename T>
bool fitsUnsigned(const nlohmann::json& value) {
    return value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<T>::max();
}
template <typename T>
struct Checked {
    static bool valid(const nlohmann::json&) { return true; }
};
template <>
struct Checked<std::uint32_t> {
    static bool valid(const nlohmann::json& value) { return fitsUnsigned<std::uint32_t>(value); }
};
template <>
struct Checked<std::vector<std::uint8_t>> {
    static bool valid(const nlohmann::json& value) {
        return value.is_array() && std::all_of(value.begin(), value.end(), fitsUnsigned<std::uint8_t>);
    }
};
}  // namespace detail

template <typename T>
T payloadField(const CommandCall& call, const char* name) {
    const nlohmann::json& object = payloadObject(call);
    auto member = object.find(name);
    if (member == object.end()) throw PayloadError(std::string("missing argument `") + name + "`");
    try {
        if (!detail::Checked<T>::valid(*member)) throw PayloadError("");
        return member->get<T>();
    } catch (const std::exception&) {
        throw PayloadError(std::string("invalid argument `") + name + "`");
    }
}
template <typename T>
std::optional<T> optionalPayloadField(const CommandCall& call, const char* name) {
    const nlohmann::json& object = payloadObject(call);
    auto member = object.find(name);
    if (member == object.end() || member->is_null()) return std::nullopt;
    return payloadField<T>(call, name);
}

}  // namespace morvane
