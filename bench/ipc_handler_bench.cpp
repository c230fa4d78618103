// Host-side cost of one invocation on the IPC scheme: parsing, the key and grants checks, the
// handler and the answer, without the web engine around it.
#include <benchmark/benchmark.h>

#include "bridge/groups/command_groups.hpp"
#include "bridge/ipc_protocol.hpp"
#include "bridge/ipc_scheme.hpp"
#include "bridge/test_support/fake_window.hpp"
#include "bridge/test_support/inline_tasks.hpp"

namespace morvane {
namespace {

const std::string kKey = "rV1d:x-8)Ab&0q^]f!Zz";

SchemeRequest request(std::string path) {
    return {"POST",
            "ipc://localhost/" + path,
            {{"Content-Type", "application/json"},
             {std::string(ipc::kInvokeKeyHeader), kKey},
             {"Origin", "app://localhost"},
             {std::string(ipc::kCallbackHeader), "123456789"},
             {std::string(ipc::kErrorHeader), "987654321"}},
            "{}"};
}

void run(benchmark::State& state, const std::string& path) {
    testing::FakeWindow window;
    testing::InlineTasks tasks;
    EventHub events{[](const std::string&, const std::string&) {}};
    ResourceTable resources;
    ChannelQueue channels;
    // The key and origin rules match the request's headers, so each call reaches the grants check
    // rather than being refused earlier.
    Dispatcher dispatcher(embeddedGrants(), kKey, OriginRules{"app", {"app", "ipc"}}, tasks);
    // There is no event loop and an empty process environment. Only the app and window groups are
    // registered.
    GroupServices services{nullptr, &events, &resources, &channels, {"Morvane Studios Cloud", {}, "", "", "app"},
                           "id",    {}};
    dispatcher.addGroup(makeAppGroup(services));
    dispatcher.addGroup(makeWindowGroup(services));
    // The request is built once, outside the timed loop.
    const SchemeRequest prototype = request(path);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Window and web view labels are both "main", the window the embedded grants name.
        handleIpcRequest(
            prototype, dispatcher, Caller{"main", "main", nullptr}, [&]() -> Window* { return &window; },
            [&](SchemeResponse response) { bytes += response.body.size(); });
        // Runs whatever the handling queued before the next iteration, so each iteration's figure
        // covers the full invocation through its answer.
        tasks.drain();
    }
    // Summing the answers' sizes gives the responder observable work that the optimiser cannot
    // discard.
    benchmark::DoNotOptimize(bytes);
}

// The path percent-decodes to "plugin:app|name".
void grantedCommand(benchmark::State& state) { run(state, "plugin%3Aapp%7Cname"); }
// Decodes to "plugin:window|set_title". The embedded grants do not allow it, so this measures the
// refusal path.
void refusedCommand(benchmark::State& state) { run(state, "plugin%3Awindow%7Cset_title"); }

BENCHMARK(grantedCommand);
BENCHMARK(refusedCommand);

}  // namespace
}  // namespace morvane

BENCHMARK_MAIN();
