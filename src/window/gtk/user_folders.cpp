/*
 * Resolves named user and application folders on Linux from an injected environment reader, using
 * the XDG base-directory and user-dirs conventions. appFolder maps each name to a source.
 * User-dirs keys go through userDir, which prefers the environment variable and otherwise parses
 * user-dirs.dirs under the config base. Base folders go through xdgBase, which falls back to a
 * fixed path under HOME. App folders append the identifier. Each lookup yields nullopt when its
 * source is missing or unusable, and only an unknown name throws.
 */
#include "window/user_folders.hpp"

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>

namespace morvane {
namespace fs = std::filesystem;
namespace {

// An unset or empty HOME yields nullopt, so every fallback built under home fails with it.
std::optional<fs::path> home(const EnvironmentReader& env) {
    auto value = env("HOME");
    if (!value || value->empty()) return std::nullopt;
    return fs::path(*value);
}

// An XDG variable counts only when it holds an absolute path.
std::optional<fs::path> xdgVariable(const EnvironmentReader& env, const char* name) {
    auto value = env(name);
    if (!value || value->empty() || fs::path(*value).is_relative()) return std::nullopt;
    return fs::path(*value);
}

// Example: with XDG_CONFIG_HOME unset and HOME=/home/u, the fallback ".config" gives
// /home/u/.config. A relative XDG_CONFIG_HOME is ignored in the same way.
std::optional<fs::path> xdgBase(const EnvironmentReader& env, const char* name, const char* fallbackUnderHome) {
    if (auto value = xdgVariable(env, name)) return value;
    if (auto h = home(env)) return *h / fallbackUnderHome;
    return std::nullopt;
}

// A folder from user-dirs.dirs, lines like XDG_DOCUMENTS_DIR="$HOME/Documents".
std::optional<fs::path> userDir(const EnvironmentReader& env, const std::string& key) {
    // An environment variable with the key's own name takes precedence over the file.
    if (auto value = xdgVariable(env, key.c_str())) return value;
    auto config = xdgBase(env, "XDG_CONFIG_HOME", ".config");
    auto h = home(env);
    if (!config || !h) return std::nullopt;
    // A missing file leaves the stream failed, so the loop body never runs and the result is
    // nullopt.
    std::ifstream file(*config / "user-dirs.dirs");
    for (std::string line; std::getline(file, line);) {
        // Only the first line beginning with the key and "=" is used. Every branch below returns,
        // so later duplicates are never read.
        if (!line.starts_with(key + "=")) continue;
        std::string value = line.substr(key.size() + 1);
        // The value must be wrapped in double quotes; anything else is rejected rather than read
        // unquoted.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
        value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) {
            // Example: "$HOME/Documents" leaves rest "/Documents", and dropping the leading slash
            // gives HOME/Documents. "$HOMEX" fails the slash check below.
            std::string rest = value.substr(5);
            if (!rest.empty() && rest.front() != '/') return std::nullopt;
            // "$HOME/" alone means the folder is disabled.
            if (rest == "/" || rest.empty()) return std::nullopt;
            return *h / rest.substr(1);
        }
        // Any other quoted value counts only as an absolute path; no other variable is expanded.
        if (fs::path(value).is_absolute()) return fs::path(value);
        return std::nullopt;
    }
    return std::nullopt;
}

// An empty identifier gives nullopt rather than the bare base folder.
std::optional<fs::path> withIdentifier(std::optional<fs::path> base, const std::string& identifier) {
    if (!base || identifier.empty()) return std::nullopt;
    return *base / identifier;
}

}  // namespace

std::optional<fs::path> appFolder(std::string_view name, const std::string& identifier, const EnvironmentReader& env) {
    static const std::map<std::string_view, const char*> kUserDirs = {
        {"audio", "XDG_MUSIC_DIR"},        {"document", "XDG_DOCUMENTS_DIR"}, {"download", "XDG_DOWNLOAD_DIR"},
        {"picture", "XDG_PICTURES_DIR"},   {"public", "XDG_PUBLICSHARE_DIR"}, {"video", "XDG_VIDEOS_DIR"},
        {"template", "XDG_TEMPLATES_DIR"}, {"desktop", "XDG_DESKTOP_DIR"}};
    // Names in this table never reach the base-folder branches below.
    if (auto userDirKey = kUserDirs.find(name); userDirKey != kUserDirs.end()) {
        auto folder = userDir(env, userDirKey->second);
        // Only desktop has a fallback, HOME/Desktop, used when no user-dirs entry resolves.
        if (!folder && name == "desktop")
            if (auto h = home(env)) return *h / "Desktop";
        return folder;
    }
    // The lambdas defer each lookup, so only the branch taken reads the environment.
    auto data = [&] { return xdgBase(env, "XDG_DATA_HOME", ".local/share"); };
    auto config = [&] { return xdgBase(env, "XDG_CONFIG_HOME", ".config"); };
    auto cache = [&] { return xdgBase(env, "XDG_CACHE_HOME", ".cache"); };
    if (name == "home") return home(env);
    if (name == "cache") return cache();
    if (name == "config") return config();
    if (name == "data" || name == "localData") return data();
    // The runtime folder has no fallback under home.
    if (name == "runtime") return xdgVariable(env, "XDG_RUNTIME_DIR");
    if (name == "executable") return xdgBase(env, "XDG_BIN_HOME", ".local/bin");
    if (name == "font") {
        auto base = data();
        return base ? std::optional<fs::path>(*base / "fonts") : std::nullopt;
    }
    if (name == "temp") {
        std::error_code error;
        fs::path temp = fs::temp_directory_path(error);
        return error ? std::nullopt : std::optional<fs::path>(temp);
    }
    if (name == "resource") {
        std::error_code error;
        // resource is the folder holding the running executable, read from the procfs link.
        fs::path executable = fs::read_symlink("/proc/self/exe", error);
        return error ? std::nullopt : std::optional<fs::path>(executable.parent_path());
    }
    if (name == "appConfig") return withIdentifier(config(), identifier);
    if (name == "appData" || name == "appLocalData") return withIdentifier(data(), identifier);
    if (name == "appCache") return withIdentifier(cache(), identifier);
    if (name == "appLog") {
        auto base = withIdentifier(data(), identifier);
        return base ? std::optional<fs::path>(*base / "logs") : std::nullopt;
    }
    // Any name not matched above reaches this throw, including names that differ only in case.
    throw std::invalid_argument("unknown folder " + std::string(name));
}

}  // namespace morvane
