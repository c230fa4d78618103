/*
 * Builds the app command group, which answers with the package name, the package version and the
 * host runtime version.
 */
#include "bridge/groups/command_groups.hpp"

#ifndef MORVANE_RUNTIME_VERSION
// A build that defines no runtime version reports 0.0.0.
#define MORVANE_RUNTIME_VERSION "0.0.0"
#endif

namespace morvane {

namespace {
std::string versionText(const SemVer& v) {
    // For example, 1.2.3 with pre-release rc.1 and build 5 becomes 1.2.3-rc.1+5, and empty parts
    // add no separator.
    std::string text = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    if (!v.preRelease.empty()) text += "-" + v.preRelease;
    if (!v.build.empty()) text += "+" + v.build;
    return text;
}
}  // namespace

CommandGroup makeAppGroup(const GroupServices& services) {
    CommandGroup group{"app", {}, {}};
    // Name and version are computed once and captured by value, so every call returns the same
    // text.
    std::string name = services.package.name;
    std::string version = versionText(services.package.version);
    group.commands["name"] = {[name](CommandCall&) { return CommandResult::resolve(nlohmann::json(name)); }};
    group.commands["version"] = {[version](CommandCall&) { return CommandResult::resolve(nlohmann::json(version)); }};
    // The version of this host runtime, as opposed to the application it runs.
    group.commands["runtime_version"] = {
        [](CommandCall&) { return CommandResult::resolve(nlohmann::json(MORVANE_RUNTIME_VERSION)); }};
    return group;
}

}  // namespace morvane
