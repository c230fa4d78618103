/*
 * Gives command handlers their payload as a JSON object, and throws PayloadError when the payload
 * is raw bytes or JSON that is not an object.
 */
#include "bridge/command_group.hpp"

namespace morvane {

const nlohmann::json& payloadObject(const CommandCall& call) {
    static const nlohmann::json kEmpty = nlohmann::json::object();
    const auto* json = std::get_if<nlohmann::json>(&call.payload);
    if (json == nullptr) throw PayloadError("expected a JSON object as arguments");
    // A null payload counts as an empty object, so a call without arguments gets payloadField's
    // missing-argument error instead.
    if (json->is_null()) return kEmpty;
    if (!json->is_object()) throw PayloadError("expected a JSON object as arguments");
    return *json;
}

}  // namespace morvane
