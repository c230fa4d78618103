// A request on the IPC scheme, from parsing to the answer: exactly one answer, whatever arrives.
#include <cstdlib>

#include "bridge/ipc_scheme.hpp"
#include "bridge_fixture.hpp"
#include "fuzz_input.hpp"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::BridgeFixture bridge;
    int answers = 0;
    handleIpcRequest(
        fuzz::requestFromText(fuzz::text(data, size)), bridge.dispatcher, Caller{"main", "main", nullptr},
        [&]() -> Window* { return &bridge.window; }, [&](SchemeResponse) { ++answers; });
    bridge.tasks.drain();
    if (answers != 1) std::abort();
    return 0;
}
