/*
 * Classifies an invocation's origin URL as local or remote by parsing it and comparing its scheme
 * and host with the rules. Text that does not parse, or that matches no rule, is remote and keeps
 * its original text.
 */
#include "bridge/invoke_origin.hpp"

#include <algorithm>

#include "bridge/url_text.hpp"

namespace morvane {

InvokeOrigin classifyOrigin(std::string_view originUrl, const OriginRules& rules) {
    auto url = parseAbsoluteUrl(originUrl);
    if (!url) return InvokeOrigin::remote(std::string(originUrl));
    if (url->scheme == rules.appScheme && url->host == "localhost") return InvokeOrigin::local();
    for (const std::string& scheme : rules.privateSchemes) {
        if (url->scheme == scheme && url->host == "localhost") return InvokeOrigin::local();
        if (rules.httpForm && url->scheme == "http" && url->host == scheme + ".localhost") return InvokeOrigin::local();
    }
    return InvokeOrigin::remote(std::string(originUrl));
}

}  // namespace morvane
