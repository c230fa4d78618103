#pragma once
// Texts a page posts over the message channel: pointer reports, and invocations that could not
// travel over the IPC scheme.
#include <functional>
#include <string>

#include "bridge/channel_queue.hpp"
#include "bridge/dispatcher.hpp"

namespace morvane {

struct PageMessageContext {
    Dispatcher& dispatcher;
    Caller caller;
    // The origin of the frame that posted, as the engine reports it; empty when it cannot tell (the
    // call then counts as remote).
    std::string pageUrl;
    ChannelQueue& channels;
    std::function<void(const std::string& script)> runInPage;
};

void handlePageMessage(const std::string& message, PageMessageContext& context);

// The script that hands an answer to the page: inline for plain values and errors; JSON objects,
// arrays and bytes wait in the channel queue for the page to fetch them.
std::string answerScript(const CommandResult& result, std::uint32_t callbackId, std::uint32_t errorId, bool viaChannel,
                         ChannelQueue& channels, DocumentId document);

}  // namespace morvane
