#pragma once
// The IPC scheme: page invocations arrive as POST requests and are answered as HTTP responses.
#include <cstddef>
#include <functional>

#include "bridge/dispatcher.hpp"
#include "window/scheme.hpp"

namespace morvane {

// The calling web view's window on the main thread, or nullptr once it is gone.
using WindowFinder = std::function<Window*()>;

// Bodies beyond this are refused (413): a page's invocation never needs more.
inline constexpr std::size_t kMaxIpcBodyBytes = std::size_t(16) << 20;

// Answers one IPC request through respond, exactly once (later for commands that run on a worker).
void handleIpcRequest(SchemeRequest request, Dispatcher& dispatcher, const Caller& caller, const WindowFinder& window,
                      Responder respond);

// The HTTP form of a command's result.
SchemeResponse ipcAnswer(const CommandResult& result);

// Lets every origin read the answer; set last, replacing any earlier value.
void allowAnyOrigin(SchemeResponse& response);

}  // namespace morvane
