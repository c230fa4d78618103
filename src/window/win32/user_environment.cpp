/*
 * Windows answers to the session facts: UI language, platform name, how private schemes are
 * reached, environment variables and random bytes.
 */
#include "window/user_environment.hpp"

#include <windows.h>
#include <bcrypt.h>

#include <stdexcept>

#include "window/win32/wide_text.hpp"

namespace morvane {

std::string userInterfaceLanguage() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    // LCIDToLocaleName returns 0 on failure, which yields the "en-US" default.
    if (LCIDToLocaleName(GetUserDefaultUILanguage(), name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return "en-US";
    return narrow(name);
}

std::string_view platformName() { return "windows"; }

// The web view serves private schemes as http://<scheme>.localhost.
bool privateSchemesAsHttp() { return true; }

void setProcessEnvironmentVariable(const std::string& name, const std::string& value) {
    SetEnvironmentVariableW(widen(name).c_str(), widen(value).c_str());
}

void fillWithRandomBytes(std::span<std::uint8_t> out) {
    NTSTATUS status =
        BCryptGenRandom(nullptr, out.data(), static_cast<ULONG>(out.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (!BCRYPT_SUCCESS(status)) throw std::runtime_error("the system random generator failed");
}

}  // namespace morvane
