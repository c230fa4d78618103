#pragma once
#include <functional>
#include <vector>

#include "bridge/command_group.hpp"

namespace morvane::testing {

// Runs worker tasks when asked, and main-thread tasks at once: tests see every step in order.
class InlineTasks : public TaskRunner {
public:
    std::vector<std::function<void()>> pendingWork;
    void runOnWorker(std::function<void()> task) override { pendingWork.push_back(std::move(task)); }
    void runOnMain(std::function<void()> task) override { task(); }
    void drain() {
        while (!pendingWork.empty()) {
            auto task = std::move(pendingWork.front());
            pendingWork.erase(pendingWork.begin());
            task();
        }
    }
};

}  // namespace morvane::testing
