#pragma once
// The capability grants resolved at build time, and the lookup every invocation goes through.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

// Where the calling page must be: served by the application itself, or a remote page whose URL
// matches the pattern.
struct CallerContext {
    enum class Kind { Local, Remote };
    Kind kind = Kind::Local;
    std::string urlPattern;  // Remote only
    bool operator==(const CallerContext&) const = default;
};

struct GrantScope {
    std::vector<nlohmann::json> allow;
    std::vector<nlohmann::json> deny;
    bool operator==(const GrantScope&) const = default;
};

struct CommandGrant {
    CallerContext context;
    std::vector<std::string> windows;    // label patterns
    std::vector<std::string> webviews;   // label patterns
    std::optional<std::uint64_t> scope;  // key into CommandGrants::commandScopes
    bool operator==(const CommandGrant&) const = default;
};

struct CommandGrants {
    std::map<std::string, std::vector<CommandGrant>> allowed;
    std::map<std::string, std::vector<CommandGrant>> denied;
    std::map<std::uint64_t, GrantScope> commandScopes;
    std::map<std::string, GrantScope> globalScopes;
    // Whether the catalogue holds permissions defined by the application itself (not one of the
    // built-in command groups); without them, keys outside the built-in groups skip the grants check.
    bool applicationPermissions = false;
};

// The page that sent an invocation: served by the application, or anything else with its URL.
struct InvokeOrigin {
    enum class Kind { Local, Remote };
    Kind kind = Kind::Local;
    std::string url;  // Remote only
    static InvokeOrigin local() { return {}; }
    static InvokeOrigin remote(std::string url) { return {Kind::Remote, std::move(url)}; }
};

// A shell-style glob over the whole text: "*", "?" and "[...]" classes.
bool labelMatches(std::string_view pattern, std::string_view label);

// The grants that let this caller run the command; none when it may not.
std::optional<std::vector<CommandGrant>> grantsFor(const CommandGrants& grants, std::string_view commandKey,
                                                   std::string_view windowLabel, std::string_view webviewLabel,
                                                   const InvokeOrigin& origin);

// The grants table behind the one lock every lookup takes.
class GuardedGrants {
public:
    explicit GuardedGrants(const CommandGrants& grants) : grants_(grants) {}
    struct Lookup {
        std::optional<std::vector<CommandGrant>> grants;
        bool applicationPermissions = false;
    };
    Lookup lookup(std::string_view commandKey, std::string_view windowLabel, std::string_view webviewLabel,
                  const InvokeOrigin& origin) const {
        std::lock_guard lock(mutex_);
        return {grantsFor(grants_, commandKey, windowLabel, webviewLabel, origin), grants_.applicationPermissions};
    }

private:
    const CommandGrants& grants_;
    mutable std::mutex mutex_;
};

// The table compiled into the executable.
const CommandGrants& embeddedGrants();

}  // namespace morvane
