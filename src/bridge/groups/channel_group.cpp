/*
 * Provides the channel fetch command, which hands a page a value queued for its document, found by
 * the numeric id in a request header.
 */
#include <charconv>

#include "bridge/groups/command_groups.hpp"
#include "bridge/ipc_protocol.hpp"
#include "bridge/ipc_request.hpp"

namespace morvane {

CommandGroup makeChannelGroup(const GroupServices& services) {
    CommandGroup group{std::string(ipc::kChannelGroup), {}, {}};
    ChannelQueue* channels = services.channels;
    group.commands["fetch"] = {[channels](CommandCall& call) {
        const std::string* header = findHeader(call.headers, ipc::kChannelIdHeader);
        if (header == nullptr)
            return CommandResult::reject("missing " + std::string(ipc::kChannelIdHeader) + " header");
        std::uint32_t id = 0;
        // from_chars must consume the whole header: "12" gives 12, while "12a", an empty value or
        // a number beyond 32 bits is rejected.
        auto [end, error] = std::from_chars(header->data(), header->data() + header->size(), id);
        if (error != std::errc() || end != header->data() + header->size())
            return CommandResult::reject(std::string(ipc::kChannelIdHeader) + " header value must be a numeric string");
        // The lookup uses the caller's document, so an id queued for another document is reported
        // the same way as an unknown one.
        auto value = channels->take(call.document, id);
        if (!value) return CommandResult::reject("no channel data with id " + *header);
        return CommandResult::resolve(std::move(*value));
    }};
    return group;
}

}  // namespace morvane
