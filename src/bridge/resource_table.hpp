#pragma once
// Objects the host keeps for the pages (decoded images), addressed by a numeric id.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace morvane {

class ResourceTable {
public:
    template <typename T>
    std::uint32_t add(std::shared_ptr<const T> resource) {
        std::lock_guard lock(mutex_);
        std::uint32_t id = nextId_++;
        resources_.emplace(id, std::move(resource));
        return id;
    }

    // Throws std::invalid_argument when the id names nothing or something of another kind.
    template <typename T>
    std::shared_ptr<const T> get(std::uint32_t id) const {
        std::lock_guard lock(mutex_);
        auto found = resources_.find(id);
        if (found == resources_.end()) throw std::invalid_argument("resource id " + std::to_string(id) + " is invalid");
        auto* typed = std::any_cast<std::shared_ptr<const T>>(&found->second);
        if (typed == nullptr) throw std::invalid_argument("resource id " + std::to_string(id) + " holds another kind of resource");
        return *typed;
    }

    // Throws std::invalid_argument when the id names nothing.
    void close(std::uint32_t id) {
        std::lock_guard lock(mutex_);
        if (resources_.erase(id) == 0) throw std::invalid_argument("resource id " + std::to_string(id) + " is invalid");
    }

    void clear() {
        std::lock_guard lock(mutex_);
        resources_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::map<std::uint32_t, std::any> resources_;
    std::uint32_t nextId_ = 1;
};

}  // namespace morvane
