/*
 * Reports the user's interface language and the platform name, from the Windows locale API or,
 * elsewhere, from the POSIX locale variables.
 */
#include "lib/user_environment.hpp"

#include <cstdlib>
#include <optional>

#ifdef _WIN32
#include <windows.h>

#include <filesystem>
#endif

namespace morvane {

#ifdef _WIN32

std::string userInterfaceLanguage() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    // A zero return means the conversion failed, so the fallback applies.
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

std::string userInterfaceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = environment(variable);
        // Variables are tried in precedence order; unset or empty values and the neutral C and
        // POSIX locales are skipped, so a later variable or the fallback decides.
        if (!value || *value == "C" || *value == "POSIX" || value->starts_with("C.")) continue;
        // E.g. "de_DE.UTF-8@euro" becomes "de_DE" here, then "de-DE" below.
        std::string locale = value->substr(0, value->find_first_of(".@"));  // drop encoding and modifier
        for (char& c : locale)
            if (c == '_') c = '-';
        // A value like ".UTF-8" leaves nothing, so the next variable is tried.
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
