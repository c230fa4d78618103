/*
 * Gives platform facts on POSIX systems: the interface language from locale variables, the
 * platform name, a setter for environment variables, and random bytes from getrandom.
 */
#include "window/user_environment.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace morvane {

namespace {
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}
}  // namespace

std::string userInterfaceLanguage() {
    // Checked in POSIX precedence order, skipping C and POSIX locales. For example,
    // "de_DE.UTF-8@euro" becomes "de-DE"; if no variable gives a usable locale, the result is
    // en-US.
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

bool privateSchemesAsHttp() { return false; }

void setProcessEnvironmentVariable(const std::string& name, const std::string& value) {
    setenv(name.c_str(), value.c_str(), 1);
}

void fillWithRandomBytes(std::span<std::uint8_t> out) {
    std::size_t filled = 0;
    while (filled < out.size()) {
        // getrandom may fill fewer bytes than asked, so the loop keeps going until the span is
        // full and retries when interrupted.
        ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("the system random generator failed: ") + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
}

}  // namespace morvane
