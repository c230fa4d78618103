/*
 * Splits a prefixed command key into its group and command names.
 */
#include "bridge/command_key.hpp"

namespace morvane {

std::optional<CommandKeyParts> splitCommandKey(std::string_view key) {
    if (!key.starts_with(kCommandKeyPrefix)) return std::nullopt;
    key.remove_prefix(kCommandKeyPrefix.size());
    auto bar = key.find('|');
    if (bar == std::string_view::npos) return CommandKeyParts{std::string(key), {}};
    std::string_view rest = key.substr(bar + 1);
    // For "plugin:event|emit|x" the group is "event" and the command is "emit", and the text after
    // the second bar is dropped.
    return CommandKeyParts{std::string(key.substr(0, bar)), std::string(rest.substr(0, rest.find('|')))};
}

}  // namespace morvane
