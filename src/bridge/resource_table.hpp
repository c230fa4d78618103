#pragma once
// Objects the host keeps for the pages (decoded images), addressed by a numeric id and owned by the
// document that made them.
#include <any>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "bridge/document_id.hpp"

namespace morvane {

class ResourceTable {
public:
    // What all documents together may hold, in bytes.
    static constexpr std::size_t kDefaultCapacity = std::size_t(256) << 20;
    explicit ResourceTable(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // Throws std::invalid_argument when the owner is gone or the resource would pass the capacity.
    template <typename T>
    std::uint32_t add(DocumentId owner, std::shared_ptr<const T> resource, std::size_t bytes) {
        std::lock_guard lock(mutex_);
        if (gone_.contains(owner)) throw std::invalid_argument("the page that asked for this resource is gone");
        if (bytes > capacity_ - used_)
            throw std::invalid_argument("the pages hold " + std::to_string(used_ >> 20) +
                                        " MiB of resources; at most " + std::to_string(capacity_ >> 20) +
                                        " MiB are allowed, so close some first");
        std::uint32_t id = nextId_++;
        resources_.emplace(id, Entry{owner, bytes, std::move(resource)});
        used_ += bytes;
        return id;
    }

    // Throws std::invalid_argument when the id names nothing of this owner or something of another kind.
    template <typename T>
    std::shared_ptr<const T> get(DocumentId owner, std::uint32_t id) const {
        std::lock_guard lock(mutex_);
        auto found = find(owner, id);
        auto* typed = std::any_cast<std::shared_ptr<const T>>(&found->second.resource);
        if (typed == nullptr)
            throw std::invalid_argument("resource id " + std::to_string(id) + " holds another kind of resource");
        return *typed;
    }

    // Throws std::invalid_argument when the id names nothing of this owner.
    void close(DocumentId owner, std::uint32_t id) {
        std::lock_guard lock(mutex_);
        auto found = find(owner, id);
        used_ -= found->second.bytes;
        resources_.erase(found);
    }

    // The document went: its resources with it, and nothing more is added for it.
    void forgetDocument(DocumentId owner) {
        std::lock_guard lock(mutex_);
        gone_.add(owner);
        std::erase_if(resources_, [&](const auto& item) {
            if (item.second.owner != owner) return false;
            used_ -= item.second.bytes;
            return true;
        });
    }

    std::size_t bytesHeld() const {
        std::lock_guard lock(mutex_);
        return used_;
    }

private:
    struct Entry {
        DocumentId owner;
        std::size_t bytes;
        std::any resource;
    };

    std::map<std::uint32_t, Entry>::const_iterator find(DocumentId owner, std::uint32_t id) const {
        auto found = resources_.find(id);
        if (found == resources_.end() || found->second.owner != owner)
            throw std::invalid_argument("resource id " + std::to_string(id) + " is invalid");
        return found;
    }

    mutable std::mutex mutex_;
    std::map<std::uint32_t, Entry> resources_;
    GoneDocuments gone_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    std::uint32_t nextId_ = 1;
};

}  // namespace morvane
