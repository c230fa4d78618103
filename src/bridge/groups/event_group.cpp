/*
 * Exposes the EventHub to pages as the event group. listen and unlisten manage listeners for the
 * calling web view and document. emit sends to every listener of a name, and emit_to sends to a
 * target read from the arguments. The caller's window label is given as the event source.
 */
#include "bridge/groups/command_groups.hpp"

namespace morvane {

CommandGroup makeEventGroup(const GroupServices& services) {
    CommandGroup group{"event", {}, {}};
    EventHub* events = services.events;
    // A missing payload member becomes JSON null, so an event may be emitted without a payload.
    auto payloadOf = [](const CommandCall& call) {
        const nlohmann::json& object = payloadObject(call);
        return object.contains("payload") ? object["payload"] : nlohmann::json(nullptr);
    };
    group.commands["listen"] = {[events](CommandCall& call) {
        // An absent or null target reads as Any, so the listener hears the event whatever target
        // an emit names.
        auto target = eventTargetFromJson(optionalPayloadField<nlohmann::json>(call, "target").value_or(nullptr));
        std::uint32_t id = events->listen(payloadField<std::string>(call, "event"), target, call.webviewLabel,
                                          call.document, payloadField<std::uint32_t>(call, "handler"));
        return CommandResult::resolve(nlohmann::json(id));
    }};
    group.commands["unlisten"] = {[events](CommandCall& call) {
        events->unlisten(payloadField<std::string>(call, "event"), payloadField<std::uint32_t>(call, "eventId"));
        return CommandResult::resolve(nlohmann::json(nullptr));
    }};
    group.commands["emit"] = {[events, payloadOf](CommandCall& call) {
        events->emit(payloadField<std::string>(call, "event"), std::nullopt, payloadOf(call), call.windowLabel);
        return CommandResult::resolve(nlohmann::json(nullptr));
    }};
    group.commands["emit_to"] = {[events, payloadOf](CommandCall& call) {
        // Unlike listen, emit_to requires the target member. A null value still gives an Any
        // target, which reaches only listeners that themselves listen to any target.
        auto target = eventTargetFromJson(payloadField<nlohmann::json>(call, "target"));
        events->emit(payloadField<std::string>(call, "event"), target, payloadOf(call), call.windowLabel);
        return CommandResult::resolve(nlohmann::json(nullptr));
    }};
    return group;
}

}  // namespace morvane
