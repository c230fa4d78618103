#pragma once
// Names the page scripts and the host agree on for invocations.
#include <string_view>

namespace morvane::ipc {

inline constexpr std::string_view kInvokeKeyHeader = "morvane-invoke-key";
inline constexpr std::string_view kCallbackHeader = "morvane-callback";
inline constexpr std::string_view kErrorHeader = "morvane-error";
inline constexpr std::string_view kChannelIdHeader = "morvane-channel-id";

// The bridge's own command that hands queued channel data to the page; exempt from the grants.
inline constexpr std::string_view kChannelGroup = "__morvane-channel";
inline constexpr std::string_view kChannelFetchCommand = "plugin:__morvane-channel|fetch";

// The answer to an invocation dropped for a wrong invoke key: the page's sender recognises it and
// calls neither callback, so the promise stays pending.
inline constexpr int kDroppedStatus = 403;

}  // namespace morvane::ipc
