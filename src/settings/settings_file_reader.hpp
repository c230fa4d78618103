#pragma once
// Reads the settings file the developers write; the build turns the result into the embedded record.
#include <string>
#include <string_view>
#include <vector>

#include "settings/app_settings.hpp"

namespace morvane {

struct SettingsFile {
    AppSettings settings;
    std::vector<std::string> warnings;  // things that are allowed but probably not meant, e.g. ignored keys
};

// Throws JsonReadError naming where the problem is ("app.windows[0]: `width` must be a number, ...").
// Window records follow the window reader's rules; every other object refuses keys it does not know.
SettingsFile readSettingsFile(std::string_view jsonText);

}  // namespace morvane
