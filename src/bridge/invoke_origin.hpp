#pragma once
// Deciding whether an invocation comes from a page the application serves itself.
#include <string>
#include <string_view>
#include <vector>

#include "bridge/command_grants.hpp"

namespace morvane {

struct OriginRules {
    std::string appScheme;                    // the scheme the application's pages are served on
    std::vector<std::string> privateSchemes;  // every private scheme of the web view, the app scheme included
};

// Local: the app origin ("app://localhost"), any private scheme's own origin on this platform
// ("ipc://localhost"), or the HTTP form other web views use ("http://app.localhost"). Remote otherwise.
InvokeOrigin classifyOrigin(std::string_view originUrl, const OriginRules& rules);

}  // namespace morvane
