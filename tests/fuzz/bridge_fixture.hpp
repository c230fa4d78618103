#pragma once
// A dispatcher with every command group and the application's own grants, around an in-memory
// window: what a page reaches through the IPC scheme and the message channel.
#include "bridge/dispatcher.hpp"
#include "bridge/groups/command_groups.hpp"
#include "bridge/test_support/fake_window.hpp"
#include "bridge/test_support/inline_tasks.hpp"
#include "window/user_folders.hpp"
#include "bridge/command_grants.hpp"

namespace morvane::fuzz {

inline const std::string kInvokeKey = "fuzz-key";

// Made afresh for each input, so that no run depends on what an earlier one left behind.
struct BridgeFixture {
    testing::FakeWindow window;
    testing::InlineTasks tasks;
    EventHub events{[](const std::string&, const std::string&) {}};
    ResourceTable resources;
    ChannelQueue channels;
    Dispatcher dispatcher{embeddedGrants(), kInvokeKey, OriginRules{"app", {"app", "ipc"}}, tasks};

    BridgeFixture() {
        GroupServices services{nullptr,
                               &events,
                               &resources,
                               &channels,
                               {"Fuzz", {0, 1, 0, "", ""}, "", "", "app"},
                               "cloud.morvane.fuzz",
                               [](const char*) { return std::optional<std::string>(); }};
        for (auto make : {makePathGroup, makeEventGroup, makeWindowGroup, makeWebviewGroup, makeAppGroup,
                          makeResourcesGroup, makeImageGroup, makeMenuGroup, makeChannelGroup})
            dispatcher.addGroup(make(services));
    }
};

}  // namespace morvane::fuzz
