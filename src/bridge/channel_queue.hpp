#pragma once
// Answers waiting for the page to fetch them with the channel-fetch command, owned by the document
// that asked.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "bridge/command_value.hpp"
#include "bridge/document_id.hpp"

namespace morvane {

class ChannelQueue {
public:
    // An entry for a document that is gone is not kept; the id still names nothing.
    std::uint32_t push(DocumentId owner, CommandValue value) {
        std::lock_guard lock(mutex_);
        std::uint32_t id = nextId_++;
        if (!gone_.contains(owner)) waiting_.emplace(id, Entry{owner, std::move(value)});
        return id;
    }
    // Each entry can be taken once, by the document it was made for.
    std::optional<CommandValue> take(DocumentId owner, std::uint32_t id) {
        std::lock_guard lock(mutex_);
        auto found = waiting_.find(id);
        if (found == waiting_.end() || found->second.owner != owner) return std::nullopt;
        CommandValue value = std::move(found->second.value);
        waiting_.erase(found);
        return value;
    }
    void forgetDocument(DocumentId owner) {
        std::lock_guard lock(mutex_);
        gone_.add(owner);
        std::erase_if(waiting_, [&](const auto& item) { return item.second.owner == owner; });
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return waiting_.size();
    }

private:
    struct Entry {
        DocumentId owner;
        CommandValue value;
    };
    mutable std::mutex mutex_;
    std::map<std::uint32_t, Entry> waiting_;
    GoneDocuments gone_;
    std::uint32_t nextId_ = 1;
};

}  // namespace morvane
