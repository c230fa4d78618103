/*
 * Holds the single process-wide log sink behind a mutex and lets enabled() test for it without
 * locking. write copies the shared pointer under the lock and calls the sink outside it, so a sink
 * replaced meanwhile stays alive until that call ends.
 */
#include "ground/log.hpp"

#include <atomic>
#include <memory>
#include <mutex>

namespace morvane::log {

namespace {
std::mutex sinkMutex;
std::shared_ptr<const Sink> currentSink;
// Mirrors whether currentSink is set; the relaxed read in enabled() only decides whether write is
// tried at all.
std::atomic<bool> hasSink{false};
}  // namespace

void setSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    currentSink = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    hasSink = currentSink != nullptr;
}

bool enabled() { return hasSink.load(std::memory_order_relaxed); }

void write(Level level, std::string_view target, std::string_view message) {
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = currentSink;
    }
    if (sink) (*sink)(level, target, message);
}

}  // namespace morvane::log
