#pragma once
// Answers waiting for the page to fetch them with the channel-fetch command.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "bridge/command_value.hpp"

namespace morvane {

class ChannelQueue {
public:
    std::uint32_t push(CommandValue value) {
        std::lock_guard lock(mutex_);
        std::uint32_t id = nextId_++;
        waiting_.emplace(id, std::move(value));
        return id;
    }
    // Each entry can be taken once.
    std::optional<CommandValue> take(std::uint32_t id) {
        std::lock_guard lock(mutex_);
        auto found = waiting_.find(id);
        if (found == waiting_.end()) return std::nullopt;
        CommandValue value = std::move(found->second);
        waiting_.erase(found);
        return value;
    }

private:
    std::mutex mutex_;
    std::map<std::uint32_t, CommandValue> waiting_;
    std::uint32_t nextId_ = 1;
};

}  // namespace morvane
