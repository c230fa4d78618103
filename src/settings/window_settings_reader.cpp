/*
 * Reads window records from parsed JSON through one table. The table pairs each record key, and
 * its optional hyphenated alias, with a function that reads and stores one member.
 * windowSettingsFromJson walks the object's keys in document order, reads those the table knows
 * and skips the rest. windowSettingsDuplicateName uses the same table as the duplicate policy, so
 * a key and its alias collide. readWindowSettings parses with that policy and turns any
 * JsonReadError into a WindowSettingsError.
 */
#include "settings/window_settings_reader.hpp"

#include <array>

#include "settings/json_fields.hpp"

namespace morvane {

namespace {

using FieldReader = void (*)(WindowSettings&, const Json& value, std::string_view key);

struct WindowField {
    std::string_view key;
    std::string_view hyphenated;  // empty: the key has no hyphenated form
    FieldReader read;
};

// Member is a pointer to a WindowSettings member. Each instantiation is a plain function, which
// lets the table below stay constexpr.
template <auto Member>
void boolField(WindowSettings& window, const Json& value, std::string_view key) {
    window.*Member = readBool(value, key);
}

template <auto Member>
void numberField(WindowSettings& window, const Json& value, std::string_view key) {
    window.*Member = readNumber(value, key);
}

template <auto Member>
void optionalNumberField(WindowSettings& window, const Json& value, std::string_view key) {
    window.*Member = readOptional(value, key, readNumber);
}

template <auto Member>
void textField(WindowSettings& window, const Json& value, std::string_view key) {
    window.*Member = readText(value, key);
}

template <auto Member>
void optionalTextField(WindowSettings& window, const Json& value, std::string_view key) {
    window.*Member = readOptional(value, key, readText);
}

void urlField(WindowSettings& window, const Json& value, std::string_view key) {
    std::string text = readText(value, key);
    // Text with a URL scheme becomes an External page; anything else becomes an App page.
    auto kind = hasUrlScheme(text) ? PageUrl::Kind::External : PageUrl::Kind::App;
    window.url = PageUrl{kind, std::move(text)};
}

void proxyUrlField(WindowSettings& window, const Json& value, std::string_view key) {
    window.proxyUrl = readOptional(value, key, [](const Json& v, std::string_view k) {
        std::string text = readText(v, k);
        if (!hasUrlScheme(text)) throw JsonReadError("`" + std::string(k) + "` must be an absolute URL");
        return text;
    });
}

void themeField(WindowSettings& window, const Json& value, std::string_view key) {
    window.theme = readOptional(value, key, [](const Json& v, std::string_view k) {
        if (v == "light") return Theme::Light;
        if (v == "dark") return Theme::Dark;
        throwWrongType(v, k, "\"light\", \"dark\" or null");
    });
}

void titleBarStyleField(WindowSettings& window, const Json& value, std::string_view key) {
    // Only these three exact strings are accepted. Unlike theme, this field is not optional.
    if (value == "visible")
        window.titleBarStyle = TitleBarStyle::Visible;
    else if (value == "transparent")
        window.titleBarStyle = TitleBarStyle::Transparent;
    else if (value == "overlay")
        window.titleBarStyle = TitleBarStyle::Overlay;
    else
        throwWrongType(value, key, "\"visible\", \"transparent\" or \"overlay\"");
}

// The windowEffects keys that the duplicate policy checks. This list must match the four lookups
// below.
constexpr std::array<std::string_view, 4> kWindowEffectsKeys{"effects", "state", "radius", "color"};

void windowEffectsField(WindowSettings& window, const Json& value, std::string_view key) {
    window.windowEffects = readOptional(value, key, [](const Json& v, std::string_view k) {
        const Json& object = expectObject(v, k);
        // k is the key as written, so inner errors read e.g. "window-effects.radius" when the
        // alias was used.
        std::string prefix = std::string(k) + ".";
        WindowEffects effects;
        // Keys other than these four are ignored. Missing ones keep WindowEffects' defaults.
        if (auto it = object.find("effects"); it != object.end())
            effects.effects = readTextList(*it, prefix + "effects");
        if (auto it = object.find("state"); it != object.end())
            effects.state = readOptional(*it, prefix + "state", readText);
        if (auto it = object.find("radius"); it != object.end())
            effects.radius = readOptional(*it, prefix + "radius", readNumber);
        if (auto it = object.find("color"); it != object.end())
            effects.color = readOptional(*it, prefix + "color", readText);
        return effects;
    });
}

using W = WindowSettings;

// The record's keys in its order, with the hyphenated form where one is accepted.
constexpr WindowField kWindowFields[] = {
    {"label", "", textField<&W::label>},
    {"url", "", urlField},
    {"userAgent", "user-agent", optionalTextField<&W::userAgent>},
    {"dragDropEnabled", "drag-drop-enabled", boolField<&W::dragDropEnabled>},
    {"center", "", boolField<&W::center>},
    {"x", "", optionalNumberField<&W::x>},
    {"y", "", optionalNumberField<&W::y>},
    {"width", "", numberField<&W::width>},
    {"height", "", numberField<&W::height>},
    {"minWidth", "min-width", optionalNumberField<&W::minWidth>},
    {"minHeight", "min-height", optionalNumberField<&W::minHeight>},
    {"maxWidth", "max-width", optionalNumberField<&W::maxWidth>},
    {"maxHeight", "max-height", optionalNumberField<&W::maxHeight>},
    {"resizable", "", boolField<&W::resizable>},
    {"maximizable", "", boolField<&W::maximizable>},
    {"minimizable", "", boolField<&W::minimizable>},
    {"closable", "", boolField<&W::closable>},
    {"title", "", textField<&W::title>},
    {"fullscreen", "", boolField<&W::fullscreen>},
    {"focus", "", boolField<&W::focus>},
    {"transparent", "", boolField<&W::transparent>},
    {"maximized", "", boolField<&W::maximized>},
    {"visible", "", boolField<&W::visible>},
    {"decorations", "", boolField<&W::decorations>},
    {"alwaysOnBottom", "always-on-bottom", boolField<&W::alwaysOnBottom>},
    {"alwaysOnTop", "always-on-top", boolField<&W::alwaysOnTop>},
    {"visibleOnAllWorkspaces", "visible-on-all-workspaces", boolField<&W::visibleOnAllWorkspaces>},
    {"contentProtected", "content-protected", boolField<&W::contentProtected>},
    {"skipTaskbar", "skip-taskbar", boolField<&W::skipTaskbar>},
    {"theme", "", themeField},
    {"titleBarStyle", "title-bar-style", titleBarStyleField},
    {"hiddenTitle", "hidden-title", boolField<&W::hiddenTitle>},
    {"acceptFirstMouse", "accept-first-mouse", boolField<&W::acceptFirstMouse>},
    {"tabbingIdentifier", "tabbing-identifier", optionalTextField<&W::tabbingIdentifier>},
    {"additionalBrowserArgs", "additional-browser-args", optionalTextField<&W::additionalBrowserArgs>},
    {"shadow", "", boolField<&W::shadow>},
    {"windowEffects", "window-effects", windowEffectsField},
    {"incognito", "", boolField<&W::incognito>},
    {"parent", "", optionalTextField<&W::parent>},
    {"proxyUrl", "", proxyUrlField},
    {"zoomHotkeysEnabled", "", boolField<&W::zoomHotkeysEnabled>},
};

// Linear scan; the first entry whose key or alias matches wins. Entries without an alias match
// only their key.
const WindowField* findField(std::string_view jsonKey) {
    for (const WindowField& field : kWindowFields) {
        if (jsonKey == field.key || (!field.hyphenated.empty() && jsonKey == field.hyphenated)) return &field;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string_view> windowSettingsKey(std::string_view jsonKey) {
    if (const WindowField* field = findField(jsonKey)) return field->key;
    return std::nullopt;
}

// Because the finder extends paths with the mapped name, a value under "window-effects" arrives
// with path ["windowEffects"]. At the top, known keys count under their table name, so "minWidth"
// and "min-width" collide. Unknown keys return nullopt, leaving their values unchecked. Inside
// windowEffects only the four listed keys are checked, under their literal names. Any deeper level
// is unchecked.
std::optional<std::string> windowSettingsDuplicateName(const std::vector<std::string>& path, const std::string& key) {
    if (path.empty()) {
        if (auto name = windowSettingsKey(key)) return std::string(*name);
        return std::nullopt;
    }
    if (path.size() == 1 && path[0] == "windowEffects") {
        for (std::string_view effectsKey : kWindowEffectsKeys) {
            if (key == effectsKey) return key;
        }
    }
    return std::nullopt;
}

WindowSettings windowSettingsFromJson(const Json& object) {
    // A non-object is refused before any key is read.
    if (!object.is_object()) throw JsonReadError("a window record must be a JSON object");
    WindowSettings window;
    for (const auto& [key, value] : object.items()) {
        // The key is passed as written, so a reader's error names the form the author used.
        // Unknown keys are skipped silently.
        if (const WindowField* field = findField(key)) field->read(window, value, key);
    }
    return window;
}

WindowSettingsReading readWindowSettings(std::string_view jsonText) {
    try {
        // Both the parse and the conversion sit inside the try, so errors from either become a
        // WindowSettingsError. Only what() is kept, so a duplicate's path is dropped.
        return windowSettingsFromJson(parseJsonWithoutDuplicates(jsonText, windowSettingsDuplicateName));
    } catch (const JsonReadError& error) {
        return WindowSettingsError{error.what()};
    }
}

}  // namespace morvane
