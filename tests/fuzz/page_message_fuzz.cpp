// A text posted over the message channel, from parsing to the scripts that answer it.
#include <cstdlib>

#include "bridge/page_messages.hpp"
#include "bridge_fixture.hpp"
#include "fuzz_input.hpp"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::BridgeFixture bridge;
    int answers = 0;
    PageMessageContext context{bridge.dispatcher, Caller{"main", "main", &bridge.window}, "app://localhost/",
                               bridge.channels, [&](const std::string&) { ++answers; }};
    handlePageMessage(std::string(fuzz::text(data, size)), context);
    bridge.tasks.drain();
    if (answers > 1) std::abort();
    return 0;
}
