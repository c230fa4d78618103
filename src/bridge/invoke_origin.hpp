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
    // Whether the web view layer answers the HTTP form ("http://app.localhost") itself. Where it does
    // not (WebKitGTK serves the schemes under their own names), that host name reaches the network
    // like any other and a page there is not ours.
    bool httpForm = false;
};

// Local: the app origin ("app://localhost"), any private scheme's own origin ("ipc://localhost"), or
// where the web view layer intercepts it, the HTTP form ("http://app.localhost"). Remote otherwise.
InvokeOrigin classifyOrigin(std::string_view originUrl, const OriginRules& rules);

}  // namespace morvane
