#pragma once
// Facts about the user's session that the platform provides.
#include <filesystem>
#include <optional>
#include <string>

namespace morvane {

// The per-user folder for local application data (XDG data home here, the local application-data
// known folder on Windows); nullopt when it cannot be found.
std::optional<std::filesystem::path> localDataFolder();

// The user's interface language as a locale name, e.g. "de-DE"; "en-US" when none is set.
std::string userInterfaceLanguage();

// The running platform's name, as pages are told it.
std::string_view platformName();

}  // namespace morvane
