#pragma once
// URL pieces for the bridge, on top of the URI parser.
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case
    std::string port;    // empty if absent
    std::string path;    // still percent-encoded, "/" first when the URL has a host
};

// An absolute URL (one with a scheme); nullopt for anything else.
std::optional<UrlParts> parseAbsoluteUrl(std::string_view text);

}  // namespace morvane
