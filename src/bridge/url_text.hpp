#pragma once
// URL pieces for the bridge: a strict reading of absolute URLs (RFC 3986 characters only).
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
