#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

inline constexpr std::string_view kCommandKeyPrefix = "plugin:";

struct CommandKeyParts {
    std::string group;
    std::string command;  // up to any further "|"; empty if the key has no "|"
    bool operator==(const CommandKeyParts&) const = default;
};

// "plugin:GROUP|COMMAND" split into its parts; nullopt for keys without the prefix.
std::optional<CommandKeyParts> splitCommandKey(std::string_view key);

}  // namespace morvane
