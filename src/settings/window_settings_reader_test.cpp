/*
 * Tests readWindowSettings, which turns one JSON window record into either a WindowSettings or a
 * WindowSettingsError, so each test reads text and checks one side of that result. readOrFail and
 * errorOf unwrap the two sides. The tests cover the defaults of an empty object, every camelCase
 * key, the hyphenated aliases, unknown keys, lone halves of pairs, app versus external URLs, null
 * on optional fields, duplicate keys, wrong value types and malformed JSON.
 */
#include "settings/window_settings_reader.hpp"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// On an error this records a non-fatal failure that shows the input and the message, then returns
// a default WindowSettings so the test goes on; its later checks then compare against defaults.
WindowSettings readOrFail(std::string_view json) {
    WindowSettingsReading reading = readWindowSettings(json);
    if (auto* error = std::get_if<WindowSettingsError>(&reading)) {
        ADD_FAILURE() << json << " -> " << error->message;
        return {};
    }
    return std::get<WindowSettings>(reading);
}

// When the read succeeds, this returns a fixed text that matches no expected message, so an
// EXPECT_EQ against an error message fails instead of passing by accident.
std::string errorOf(std::string_view json) {
    WindowSettingsReading reading = readWindowSettings(json);
    if (auto* error = std::get_if<WindowSettingsError>(&reading)) return error->message;
    return "(read without error)";
}

TEST(WindowSettingsReader, EmptyObjectIsTheDefaultMainWindow) {
    WindowSettings window = readOrFail("{}");
    EXPECT_EQ(window.label, "main");
    EXPECT_EQ(window.url, (PageUrl{PageUrl::Kind::App, "index.html"}));
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    EXPECT_TRUE(window.resizable);
    EXPECT_TRUE(window.decorations);
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(window.dragDropEnabled);
    EXPECT_TRUE(window.focus);
    EXPECT_TRUE(window.shadow);
    EXPECT_FALSE(window.maximized);
    EXPECT_FALSE(window.zoomHotkeysEnabled);
    EXPECT_EQ(window.title, "Cloud App");
    // Every optional pair and the theme are unset by default; here only one member of each pair is
    // checked.
    EXPECT_FALSE(window.x || window.y || window.minWidth || window.maxHeight || window.theme);
    EXPECT_EQ(window.titleBarStyle, TitleBarStyle::Visible);
}

// The URL has a scheme, so it must become an External page; the other values all differ from the
// defaults, so a key read into the wrong field breaks the equality.
TEST(WindowSettingsReader, ReadsEveryKeyIntoItsOwnField) {
    WindowSettings window = readOrFail(R"({
        "label": "second", "url": "https://example.com/start", "userAgent": "agent/1",
        "dragDropEnabled": false, "center": true, "x": 10, "y": 20.5, "width": 1024, "height": 768,
        "minWidth": 300, "minHeight": 200, "maxWidth": 3000, "maxHeight": 2000,
        "resizable": false, "maximizable": false, "minimizable": false, "closable": false,
        "title": "Second", "fullscreen": true, "focus": false, "transparent": true, "maximized": true,
        "visible": false, "decorations": false, "alwaysOnBottom": true, "alwaysOnTop": true,
        "visibleOnAllWorkspaces": true, "contentProtected": true, "skipTaskbar": true, "theme": "dark",
        "titleBarStyle": "overlay", "hiddenTitle": true, "acceptFirstMouse": true,
        "tabbingIdentifier": "tabs", "additionalBrowserArgs": "--flag", "shadow": false,
        "windowEffects": {"effects": ["blur", "mica"], "state": "active", "radius": 8, "color": "#112233"},
        "incognito": true, "parent": "main", "proxyUrl": "http://proxy.local:8080", "zoomHotkeysEnabled": true
    })");
    // C++20 designated initializers must follow the declaration order of WindowSettings; any field
    // left out keeps its default.
    WindowSettings expected{
        .label = "second",
        .url = {PageUrl::Kind::External, "https://example.com/start"},
        .userAgent = "agent/1",
        .dragDropEnabled = false,
        .center = true,
        .x = 10,
        .y = 20.5,
        .width = 1024,
        .height = 768,
        .minWidth = 300,
        .minHeight = 200,
        .maxWidth = 3000,
        .maxHeight = 2000,
        .resizable = false,
        .maximizable = false,
        .minimizable = false,
        .closable = false,
        .title = "Second",
        .fullscreen = true,
        .focus = false,
        .transparent = true,
        .maximized = true,
        .visible = false,
        .decorations = false,
        .alwaysOnBottom = true,
        .alwaysOnTop = true,
        .visibleOnAllWorkspaces = true,
        .contentProtected = true,
        .skipTaskbar = true,
        .theme = Theme::Dark,
        .titleBarStyle = TitleBarStyle::Overlay,
        .hiddenTitle = true,
        .acceptFirstMouse = true,
        .tabbingIdentifier = "tabs",
        .additionalBrowserArgs = "--flag",
        .shadow = false,
        .windowEffects = WindowEffects{{"blur", "mica"}, "active", 8, "#112233"},
        .incognito = true,
        .parent = "main",
        .proxyUrl = "http://proxy.local:8080",
        .zoomHotkeysEnabled = true,
    };
    EXPECT_EQ(window, expected);
}

// Each case reads the same value once under the camelCase key and once under its hyphenated alias,
// and both reads must give the same settings.
TEST(WindowSettingsReader, HyphenatedFormsSetTheSameFieldAsTheirKey) {
    struct Case {
        const char* key;
        const char* hyphenated;
        const char* value;
    };
    const Case cases[] = {
        {"userAgent", "user-agent", R"("agent")"},
        {"dragDropEnabled", "drag-drop-enabled", "false"},
        {"minWidth", "min-width", "100"},
        {"minHeight", "min-height", "100"},
        {"maxWidth", "max-width", "100"},
        {"maxHeight", "max-height", "100"},
        {"alwaysOnBottom", "always-on-bottom", "true"},
        {"alwaysOnTop", "always-on-top", "true"},
        {"visibleOnAllWorkspaces", "visible-on-all-workspaces", "true"},
        {"contentProtected", "content-protected", "true"},
        {"skipTaskbar", "skip-taskbar", "true"},
        {"titleBarStyle", "title-bar-style", R"("transparent")"},
        {"hiddenTitle", "hidden-title", "true"},
        {"acceptFirstMouse", "accept-first-mouse", "true"},
        {"tabbingIdentifier", "tabbing-identifier", R"("tabs")"},
        {"additionalBrowserArgs", "additional-browser-args", R"("--flag")"},
        {"windowEffects", "window-effects", R"({"effects": ["blur"]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hyphenated);
        // For the minWidth case this builds {"minWidth": 100}, and the next line builds
        // {"min-width": 100}.
        WindowSettings byKey = readOrFail(std::string("{\"") + c.key + "\": " + c.value + "}");
        WindowSettings byHyphenated = readOrFail(std::string("{\"") + c.hyphenated + "\": " + c.value + "}");
        // This fails if a case's value equals the default, which would make the equality below
        // pass even when the alias is ignored; that is why dragDropEnabled, which defaults to
        // true, uses false.
        EXPECT_NE(byKey, WindowSettings{});
        EXPECT_EQ(byHyphenated, byKey);
    }
}

TEST(WindowSettingsReader, IgnoresUnknownKeysIncludingHyphenatedFormsThatDoNotExist) {
    // zoomHotkeysEnabled and proxyUrl have no hyphenated alias, so these spellings are unknown
    // keys and are skipped rather than refused.
    EXPECT_EQ(readOrFail(R"({"zoom-hotkeys-enabled": true, "proxy-url": "http://p", "colour": 1})"), WindowSettings{});
    // An ignored key may even repeat; its value is never looked at.
    EXPECT_EQ(readOrFail(R"({"extra": 1, "extra": {"a": 1, "a": 2}})"), WindowSettings{});
}

TEST(WindowSettingsReader, KeepsLoneHalvesOfPairsAsGiven) {
    // The reader keeps a lone minWidth, maxHeight or x; whether half a pair has any effect is left
    // to whoever applies the settings.
    WindowSettings window = readOrFail(R"({"minWidth": 300, "maxHeight": 900, "x": 5})");
    EXPECT_EQ(window.minWidth, 300);
    EXPECT_FALSE(window.minHeight);
    EXPECT_EQ(window.maxHeight, 900);
    EXPECT_FALSE(window.maxWidth);
    EXPECT_EQ(window.x, 5);
    EXPECT_FALSE(window.y);
}

TEST(WindowSettingsReader, TellsAppPathsFromAbsoluteUrls) {
    // A value without a scheme is an App path, and so is a path with a leading slash.
    EXPECT_EQ(readOrFail(R"({"url": "about.html"})").url, (PageUrl{PageUrl::Kind::App, "about.html"}));
    EXPECT_EQ(readOrFail(R"({"url": "/nested/page"})").url, (PageUrl{PageUrl::Kind::App, "/nested/page"}));
    EXPECT_EQ(readOrFail(R"({"url": "https://example.com"})").url,
              (PageUrl{PageUrl::Kind::External, "https://example.com"}));
}

TEST(WindowSettingsReader, NullClearsOptionalFields) {
    // null resets each optional field to unset, so the whole result equals the defaults.
    WindowSettings window = readOrFail(R"({"x": null, "theme": null, "userAgent": null, "windowEffects": null})");
    EXPECT_EQ(window, WindowSettings{});
}

TEST(WindowSettingsReader, RefusesAKeyGivenTwiceInEitherForm) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The message always names the camelCase key, even when both copies were hyphenated. A nested
    // duplicate is named by its own key, and a repeat is found even when other keys come between
    // the copies.
    const Case cases[] = {
        {R"({"label": "a", "label": "b"})", "duplicate field `label`"},
        {R"({"minWidth": 1, "min-width": 2})", "duplicate field `minWidth`"},
        {R"({"min-width": 1, "min-width": 2})", "duplicate field `minWidth`"},
        {R"({"window-effects": {}, "windowEffects": null})", "duplicate field `windowEffects`"},
        {R"({"windowEffects": {"radius": 1, "radius": 2}})", "duplicate field `radius`"},
        {R"({"zoomHotkeysEnabled": true, "width": 5, "zoomHotkeysEnabled": false})",
         "duplicate field `zoomHotkeysEnabled`"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.json), c.message) << c.json;
}

TEST(WindowSettingsReader, RefusesValuesOfTheWrongType) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Type errors name the key as it was written (min-width), and nested values get a dotted path
    // with an index. Enum strings match case-sensitively, so "Overlay" is refused. A proxyUrl
    // without a scheme is refused, and so is a top-level array.
    const Case cases[] = {
        {R"({"width": "800"})", "`width` must be a number, not a string"},
        {R"({"min-width": true})", "`min-width` must be a number, not a boolean"},
        {R"({"resizable": 1})", "`resizable` must be true or false, not a number"},
        {R"({"label": null})", "`label` must be a string, not null"},
        {R"({"height": null})", "`height` must be a number, not null"},
        {R"({"theme": "blue"})", "`theme` must be \"light\", \"dark\" or null, not a string"},
        {R"({"titleBarStyle": "Overlay"})",
         "`titleBarStyle` must be \"visible\", \"transparent\" or \"overlay\", not a string"},
        {R"({"windowEffects": {"effects": [1]}})", "`windowEffects.effects[0]` must be a string, not a number"},
        {R"({"windowEffects": []})", "`windowEffects` must be an object, not an array"},
        {R"({"proxyUrl": "proxy.example"})", "`proxyUrl` must be an absolute URL"},
        {R"([])", "a window record must be a JSON object"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.json), c.message) << c.json;
}

TEST(WindowSettingsReader, ReportsMalformedJsonWithItsPosition) {
    // In {"width": 800,} the closing brace is column 15: brace 1, quoted key 2 to 8, colon 9,
    // space 10, digits 11 to 13, comma 14. Only the prefix of the message is checked.
    std::string message = errorOf(R"({"width": 800,})");
    EXPECT_TRUE(message.starts_with("not valid JSON: parse error at line 1, column 15")) << message;
}

}  // namespace
}  // namespace morvane
