#pragma once
#include <string>
#include <string_view>

#include "settings/app_settings.hpp"

namespace morvane::tools {

// C++ source defining `const AppSettings& FUNCTION()` as these settings, built from literals (nothing
// is parsed when the program starts).
std::string embeddedSettingsSource(const AppSettings& settings, std::string_view settingsFileName,
                                   std::string_view functionName = "embeddedSettings");

}  // namespace morvane::tools
