#pragma once
// The user's and the application's folders, as the platform places them (each backend implements
// appFolder: XDG base-directory and user-directory rules, or the Windows known folders).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// Reads an environment variable; nullopt when unset. Tests pass their own.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
inline EnvironmentReader processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

// The folder with this name ("cache", "config", "data", "localData", "document", "download",
// "picture", "audio", "video", "public", "desktop", "template", "home", "runtime", "temp", "font",
// "executable", "resource", "appConfig", "appData", "appLocalData", "appCache", "appLog");
// nullopt when the system does not say where it is. Throws std::invalid_argument for an unknown name.
std::optional<std::filesystem::path> appFolder(std::string_view name, const std::string& identifier,
                                               const EnvironmentReader& environment);

}  // namespace morvane
