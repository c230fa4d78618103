/*
 * Builds the "resources" group with one command, "close", which releases a rid held by the calling
 * document in the shared ResourceTable and resolves with null.
 */
#include "bridge/groups/command_groups.hpp"

namespace morvane {

CommandGroup makeResourcesGroup(const GroupServices& services) {
    CommandGroup group{"resources", {}, {}};
    ResourceTable* resources = services.resources;
    group.commands["close"] = {[resources](CommandCall& call) {
        resources->close(call.document, payloadField<std::uint32_t>(call, "rid"));
        return CommandResult::resolve(nlohmann::json(nullptr));
    }};
    return group;
}

}  // namespace morvane
