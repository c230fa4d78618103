#pragma once
// Facts about the user's session that the platform provides.
#include <string>
#include <string_view>

namespace morvane {

// The user's interface language as a locale name, e.g. "de-DE"; "en-US" when none is set.
std::string userInterfaceLanguage();

// The running platform's name, as pages are told it.
std::string_view platformName();

}  // namespace morvane
