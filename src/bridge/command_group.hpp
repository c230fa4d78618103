#pragma once
// A command group: a table from command name to handler. Handlers never check permissions: the
// dispatcher has checked the grants before it looks a handler up.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/command_grants.hpp"
#include "bridge/command_value.hpp"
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
template <typename T>
T payloadField(const CommandCall& call, const char* name) {
    const nlohmann::json& object = payloadObject(call);
    auto member = object.find(name);
    if (member == object.end()) throw PayloadError(std::string("missing argument `") + name + "`");
    try {
        return member->get<T>();
    } catch (const nlohmann::json::exception&) {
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
