#pragma once
// Reads a window record from JSON: the form the window-creation commands take their options in, and
// the form of the windows in the settings file.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "settings/app_settings.hpp"
#include "settings/strict_json.hpp"

namespace morvane {

struct WindowSettingsError {
    std::string message;
};

using WindowSettingsReading = std::variant<WindowSettings, WindowSettingsError>;

// Keys match exactly; some also in lower-case hyphenated form ("min-width" for `minWidth`). Unknown
// keys are ignored, missing ones take the record's defaults. A key given twice, in either form,
// fails the whole record with "duplicate field `KEY`".
WindowSettingsReading readWindowSettings(std::string_view jsonText);

// The same for a value already parsed, whose text was checked for duplicates with
// `windowSettingsDuplicateName`. Throws JsonReadError.
WindowSettings windowSettingsFromJson(const Json& object);

// The duplicate-key policy of a window object (`path` leads from the window object itself): record
// keys count under their table name, unknown keys are not checked.
std::optional<std::string> windowSettingsDuplicateName(const std::vector<std::string>& path, const std::string& key);

// The record's key that a JSON key stands for ("min-width" -> "minWidth"); nullopt if it names none.
std::optional<std::string_view> windowSettingsKey(std::string_view jsonKey);

}  // namespace morvane
