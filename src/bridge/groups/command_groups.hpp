#pragma once
// The built-in command groups, each a table from command name to handler.
#include <string>

#include "window/user_folders.hpp"
#include "bridge/channel_queue.hpp"
#include "bridge/command_group.hpp"
#include "bridge/event_hub.hpp"
#include "bridge/resource_table.hpp"
#include "ground/package_metadata.hpp"

namespace morvane {

// What the handlers work on besides the calling window.
struct GroupServices {
    EventLoop* loop = nullptr;  // every window, for commands that name another window by label
    EventHub* events = nullptr;
    ResourceTable* resources = nullptr;
    ChannelQueue* channels = nullptr;
    PackageMetadata package;
    std::string identifier;
    EnvironmentReader environment;
};

CommandGroup makePathGroup(const GroupServices& services);
CommandGroup makeEventGroup(const GroupServices& services);
CommandGroup makeWindowGroup(const GroupServices& services);
CommandGroup makeWebviewGroup(const GroupServices& services);
CommandGroup makeAppGroup(const GroupServices& services);
CommandGroup makeResourcesGroup(const GroupServices& services);
CommandGroup makeImageGroup(const GroupServices& services);
CommandGroup makeMenuGroup(const GroupServices& services);
CommandGroup makeChannelGroup(const GroupServices& services);

// The window a command acts on: the one named by the "label" argument, else the caller's.
Window& targetWindow(const GroupServices& services, const CommandCall& call);

}  // namespace morvane
