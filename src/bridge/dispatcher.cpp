/*
 * Routes a page's invocation to a command handler. dispatch first drops a wrong invoke key without
 * replying, then checks the caller's grants for the command key. It then looks the group and
 * command up among the groups added with addGroup. Last, it runs the handler at once on the main
 * thread, or on a worker through the TaskRunner with the result passed back to the main thread.
 * Handler exceptions become rejections, so each dispatched invocation gets exactly one reply.
 */
#include "bridge/dispatcher.hpp"

#include <cstdio>
#include <stdexcept>

#include "bridge/command_key.hpp"
#include "bridge/invoke_key_check.hpp"
#include "bridge/ipc_protocol.hpp"

namespace morvane {
namespace {

// Any std::exception from a handler, PayloadError included, becomes a rejected result that carries
// its message.
CommandResult runGuarded(const CommandEntry& entry, CommandCall& call) {
    try {
        return entry.run(call);
    } catch (const std::exception& e) {
        return CommandResult::reject(std::string(e.what()));
    }
}

}  // namespace

Dispatcher::Dispatcher(const CommandGrants& grants, std::string invokeKey, OriginRules originRules, TaskRunner& tasks)
    : grants_(grants), invokeKey_(std::move(invokeKey)), originRules_(std::move(originRules)), tasks_(tasks) {}

void Dispatcher::addGroup(CommandGroup group) {
    // Names must be unique because dispatch searches only the first group whose name matches.
    if (group.name.empty()) throw std::runtime_error("a command group needs a name");
    for (const CommandGroup& existing : groups_)
        if (existing.name == group.name) throw std::runtime_error("command group " + group.name + " registered twice");
    groups_.push_back(std::move(group));
}

bool Dispatcher::acceptsKey(std::string_view invokeKey) const { return invokeKeyMatches(invokeKey, invokeKey_); }

Dispatcher::Outcome Dispatcher::dispatch(Invocation invocation, const Caller& caller,
                                         std::function<void(CommandResult)> reply) {
    InvokeOrigin origin = classifyOrigin(invocation.origin, originRules_);

    // The key is checked before any grant lookup result is used, and a mismatch is only logged, so
    // the page never hears back.
    if (!acceptsKey(invocation.invokeKey)) {
        std::fputs("morvane: dropped an invocation that carried a wrong invoke key\n", stderr);
        return Outcome::Dropped;
    }

    const std::string& key = invocation.commandKey;
    auto lookup = grants_.lookup(key, caller.windowLabel, caller.webviewLabel, origin);
    auto parts = splitCommandKey(key);
    // A key is refused when it names a group command or matches application permissions but has no
    // grants. The channel fetch command key is the one exemption.
    if ((parts || lookup.applicationPermissions) && key != ipc::kChannelFetchCommand && !lookup.grants) {
        reply(CommandResult::reject("Command " + key + " not allowed by ACL"));
        return Outcome::Dispatched;
    }
    if (!parts) {
        // The application defines no commands of its own.
        reply(CommandResult::reject("Command " + key + " not found"));
        return Outcome::Dispatched;
    }

    const CommandEntry* entry = nullptr;
    // The break ends the search at the first group with the right name, whether or not that group
    // has the command.
    for (const CommandGroup& group : groups_) {
        if (group.name != parts->group) continue;
        auto found = group.commands.find(parts->command);
        if (found != group.commands.end()) entry = &found->second;
        break;
    }
    if (entry == nullptr) {
        reply(CommandResult::reject("Command " + parts->command + " not found"));
        return Outcome::Dispatched;
    }

    // Because of the ACL check above, a lookup without grants reaches this point only for the
    // channel fetch key, and it then gets an empty grant list.
    CommandCall call{parts->command,
                     std::move(invocation.payload),
                     lookup.grants.value_or(std::vector<CommandGrant>{}),
                     std::move(invocation.headers),
                     caller.windowLabel,
                     caller.webviewLabel,
                     caller.window,
                     caller.document};
    if (entry->thread == CommandEntry::Thread::Main) {
        reply(runGuarded(*entry, call));
        return Outcome::Dispatched;
    }
    call.window = nullptr;  // windows belong to the main thread
    // The task holds this and a raw entry pointer, so the dispatcher must outlive it. push_back on
    // the deque leaves existing entry addresses valid when groups are added later.
    tasks_.runOnWorker([this, entry, call = std::move(call), reply = std::move(reply)]() mutable {
        CommandResult result = runGuarded(*entry, call);
        // The reply is posted back to the main thread, so it is never called from the worker.
        tasks_.runOnMain(
            [reply = std::move(reply), result = std::move(result)]() mutable { reply(std::move(result)); });
    });
    return Outcome::Dispatched;
}

}  // namespace morvane
