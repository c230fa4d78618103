#pragma once
// What travels into and out of a command: a JSON value or raw bytes.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

struct ByteBuffer {
    std::vector<std::uint8_t> bytes;
    bool operator==(const ByteBuffer&) const = default;
};

using CommandValue = std::variant<nlohmann::json, ByteBuffer>;

struct CommandResult {
    bool resolved = true;
    CommandValue value;

    static CommandResult resolve(CommandValue value) { return {true, std::move(value)}; }
    static CommandResult reject(nlohmann::json error) { return {false, std::move(error)}; }
    static CommandResult reject(const std::string& message) { return {false, nlohmann::json(message)}; }
    static CommandResult reject(const char* message) { return {false, nlohmann::json(message)}; }
};

}  // namespace morvane
