#pragma once
// Checks an invocation (invoke key, grants) and hands it to its command group's handler.
#include <deque>
#include <functional>
#include <string>

#include "bridge/command_group.hpp"
#include "bridge/document_id.hpp"
#include "bridge/invoke_origin.hpp"
#include "bridge/ipc_request.hpp"

namespace morvane {

struct Caller {
    std::string windowLabel;
    std::string webviewLabel;
    Window* window = nullptr;
    DocumentId document = kNoDocument;  // the page that made the call; what it keeps goes with it
};

class Dispatcher {
public:
    Dispatcher(const CommandGrants& grants, std::string invokeKey, OriginRules originRules, TaskRunner& tasks);

    // Throws std::runtime_error for a group without a name or a second group of the same name.
    void addGroup(CommandGroup group);
    const std::deque<CommandGroup>& groups() const { return groups_; }

    // Whether an invocation carrying this key may run at all.
    bool acceptsKey(std::string_view invokeKey) const;

    enum class Outcome { Dropped, Dispatched };
    // Dispatched: reply is called exactly once, on the main thread, now or later.
    // Dropped (wrong invoke key): nothing ran and reply is never called.
    Outcome dispatch(Invocation invocation, const Caller& caller, std::function<void(CommandResult)> reply);

private:
    GuardedGrants grants_;
    std::string invokeKey_;
    OriginRules originRules_;
    TaskRunner& tasks_;
    std::deque<CommandGroup> groups_;  // a deque keeps entries in place for handlers still running
};

}  // namespace morvane
