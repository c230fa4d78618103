/*
 * Decides whether a caller may run a command, using the grants table built at build time. A key
 * listed as denied is refused outright. Otherwise every allowed grant for the key is kept if its
 * caller context fits the origin and one of its web view or window label patterns matches. Labels
 * and remote URLs are matched with the same whole-text glob, and a refusal is nullopt, never an
 * empty vector.
 */
#include "bridge/command_grants.hpp"

#include <algorithm>

#include "ground/glob_match.hpp"

namespace morvane {

bool labelMatches(std::string_view pattern, std::string_view label) {
    // A NUL inside either text is no label at all.
    if (pattern.find('\0') != std::string_view::npos || label.find('\0') != std::string_view::npos) return false;
    // A pattern holding a NUL fails even against the identical label.
    return globMatches(pattern, label);
}

namespace {

// A local grant needs a local origin. A remote grant needs a remote origin whose URL matches its
// pattern, so the two kinds never cross.
bool contextFits(const CallerContext& context, const InvokeOrigin& origin) {
    if (context.kind == CallerContext::Kind::Local) return origin.kind == InvokeOrigin::Kind::Local;
    return origin.kind == InvokeOrigin::Kind::Remote && labelMatches(context.urlPattern, origin.url);
}

bool anyMatches(const std::vector<std::string>& patterns, std::string_view label) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return labelMatches(pattern, label); });
}

}  // namespace

std::optional<std::vector<CommandGrant>> grantsFor(const CommandGrants& grants, std::string_view commandKey,
                                                   std::string_view windowLabel, std::string_view webviewLabel,
                                                   const InvokeOrigin& origin) {
    const std::string key(commandKey);
    // Denial is checked first and ignores the denied entry's contents. An empty grant list under
    // the key still refuses.
    if (grants.denied.contains(key)) return std::nullopt;
    auto entry = grants.allowed.find(key);
    if (entry == grants.allowed.end()) return std::nullopt;
    std::vector<CommandGrant> fitting;
    for (const CommandGrant& grant : entry->second) {
        if (!contextFits(grant.context, origin)) continue;
        // Either list can match on its own. A grant with both lists empty never fits.
        if (anyMatches(grant.webviews, webviewLabel) || anyMatches(grant.windows, windowLabel))
            fitting.push_back(grant);
    }
    if (fitting.empty()) return std::nullopt;
    return fitting;
}

}  // namespace morvane
