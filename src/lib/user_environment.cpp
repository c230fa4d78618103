#include "lib/user_environment.hpp"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#include <shlobj.h>
#endif

namespace morvane {

#ifdef _WIN32

std::optional<std::filesystem::path> localDataFolder() {
    PWSTR path = nullptr;
    std::optional<std::filesystem::path> folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path))) folder = std::filesystem::path(path);
    CoTaskMemFree(path);
    return folder;
}

std::string userInterfaceLanguage() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (LCIDToLocaleName(GetUserDefaultUILanguage(), name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return "en-US";
    return std::filesystem::path(name).string();
}

std::string_view platformName() { return "windows"; }

#else

namespace {
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}
}  // namespace

std::optional<std::filesystem::path> localDataFolder() {
    if (auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) return *xdg;
    if (auto home = environment("HOME")) return std::filesystem::path(*home) / ".local" / "share";
    return std::nullopt;
}

std::string userInterfaceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = environment(variable);
        if (!value || *value == "C" || *value == "POSIX" || value->starts_with("C.")) continue;
        std::string locale = value->substr(0, value->find_first_of(".@"));  // drop encoding and modifier
        for (char& c : locale)
            if (c == '_') c = '-';
        if (!locale.empty()) return locale;
    }
    return "en-US";
}

std::string_view platformName() {
#ifdef __APPLE__
    return "macos";
#else
    return "linux";
#endif
}

#endif

}  // namespace morvane
