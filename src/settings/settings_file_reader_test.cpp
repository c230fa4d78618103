/*
 * Tests readSettingsFile by feeding it JSON texts and checking what comes out. One file uses the
 * less common value forms and checks where they land in the settings record. Another shows that an
 * unknown window key becomes a warning rather than an error. A table of bad files compares exact
 * error messages. fileWith builds each input around the one required key, and errorOf turns the
 * outcome into a string, so each case is just a text and the message expected.
 */
#include "settings/settings_file_reader.hpp"

#include <gtest/gtest.h>

#include "settings/strict_json.hpp"

namespace morvane {
namespace {

// Returns the JsonReadError message. Exception types other than JsonReadError are not caught here
// and escape into the test.
std::string errorOf(const std::string& json) {
    try {
        readSettingsFile(json);
    } catch (const JsonReadError& error) {
        return error.what();
    }
    // No expected message reads like this, so a bad file that is wrongly accepted fails the
    // comparison visibly.
    return "(read without error)";
}

// A minimal valid file with `extra` spliced into its top level.
std::string fileWith(const std::string& extra) {
    // The empty check avoids a trailing comma, which would make the JSON invalid. For example,
    // fileWith("") gives {"identifier": "com.example.app"}, and fileWith(R"("version": "0.1")")
    // gives {"identifier": "com.example.app", "version": "0.1"}.
    return R"({"identifier": "com.example.app")" + (extra.empty() ? "" : ", " + extra) + "}";
}

// Covers the forms a value can take besides the plain one: a policy as a string, a flag as a bool,
// the file scheme as an object, a URL in place of a folder, and the WebView2 install mode as an
// object.
TEST(SettingsFileReader, ReadsTheVariantForms) {
    SettingsFile file = readSettingsFile(fileWith(R"(
        "app": {"security": {
            "contentSecurityPolicy": "default-src 'self'",
            "keepAssetPolicyUnchanged": true,
            "fileScheme": {"enabled": true, "scope": ["$HOME/*"]},
            "invocationPattern": "direct"}},
        "build": {"frontendFolder": "https://example.com/app"},
        "bundle": {"webView2Install": {"mode": "skip"}})"));
    const SecuritySettings& security = file.settings.app.security;
    EXPECT_EQ(security.contentSecurityPolicy, ContentSecurityPolicy{std::string("default-src 'self'")});
    EXPECT_EQ(security.keepAssetPolicyUnchanged, KeepAssetPolicy{true});
    EXPECT_EQ(security.fileScheme, (FileSchemeSettings{true, {"$HOME/*"}, {}}));
    // frontendFolder is dereferenced, so this also requires it to be set. An https value must
    // count as a URL, not a folder.
    EXPECT_TRUE(file.settings.build.frontendFolder->isUrl());
    EXPECT_EQ(file.settings.bundle.webView2Install, WebView2InstallMode::Skip);
    // Every key used here is known, so nothing may be warned about.
    EXPECT_TRUE(file.warnings.empty());
}

// The window reader ignores the misspelt key. The file reader records a warning naming the
// window's index. maximized keeps its default, expected to be false.
TEST(SettingsFileReader, WarnsAboutWindowKeysItIgnores) {
    SettingsFile file = readSettingsFile(fileWith(R"("app": {"windows": [{"maximised": true}]})"));
    ASSERT_EQ(file.warnings.size(), 1u);
    EXPECT_EQ(file.warnings[0], "app.windows[0]: `maximised` is not a window key and is ignored");
    // at(0) throws if no window was read. So a window whose only key is unknown must still produce
    // a record.
    EXPECT_FALSE(file.settings.app.windows.at(0).maximized);
}

TEST(SettingsFileReader, RefusesBadFilesSayingWhere) {
    struct Case {
        std::string json;
        std::string message;
    };
    // Errors name the dotted path to the bad value, and a window's index in brackets. "min-width"
    // and "minWidth" collide as one key. The label case implies that a window without `label`
    // counts as "main".
    const Case cases[] = {
        {"[]", "the settings file must hold a JSON object"},
        {"{}", "the settings file needs an `identifier`"},
        {R"({"identifier": "com.example"})",
         "`identifier` \"com.example\" must be three lower-case labels separated by dots, like \"com.example.app\""},
        {R"({"identifier": "com.Example.app"})",
         "`identifier` \"com.Example.app\" must be three lower-case labels separated by dots, like "
         "\"com.example.app\""},
        {R"({"identifier": "com.example.app.x"})",
         "`identifier` \"com.example.app.x\" must be three lower-case labels separated by dots, like "
         "\"com.example.app\""},
        {R"({"identifier": "com..app"})",
         "`identifier` \"com..app\" must be three lower-case labels separated by dots, like \"com.example.app\""},
        {fileWith(R"("version": "0.1")"), "`version` \"0.1\" is not a semantic version (MAJOR.MINOR.PATCH)"},
        {fileWith(R"("produtName": "x")"), "unknown key `produtName`"},
        {fileWith(R"("app": {"window": []})"), "unknown key `app.window`"},
        {fileWith(R"("app": {"security": {"freezeObjectPrototype": "yes"}})"),
         "`app.security.freezeObjectPrototype` must be true or false, not a string"},
        {fileWith(R"("app": {"windows": [{}, {"width": "wide"}]})"),
         "app.windows[1]: `width` must be a number, not a string"},
        {fileWith(R"("app": {"windows": [{"minWidth": 1, "min-width": 2}]})"),
         "duplicate field `minWidth` in app.windows"},
        {fileWith(R"("version": "1.0.0", "version": "1.0.1")"), "duplicate field `version` in the top level"},
        {fileWith(R"("app": {"windows": [{}, {"label": "main"}]})"),
         "app.windows[1]: another window already has the label \"main\""},
        {fileWith(R"("build": {"devServerUrl": "127.0.0.1:3000"})"), "`build.devServerUrl` must be an absolute URL"},
        {fileWith(R"("app": {"security": {"contentSecurityPolicy": {"img-src": "data:"}}})"),
         "`app.security.contentSecurityPolicy.img-src` must be a list of strings, not a string"},
        {fileWith(R"("bundle": {"webView2Install": {"mode": "embedded"}})"),
         "`bundle.webView2Install.mode` \"embedded\" is not one of skip, downloadBootstrapper, embedBootstrapper, "
         "offlineInstaller, fixedRuntime"},
        {fileWith(R"("bundle": {"webView2Install": {"mode": "skip", "silent": true}})"),
         "`bundle.webView2Install` mode \"skip\" takes no `silent`"},
        {fileWith(R"("bundle": {"webView2Install": {"mode": "fixedRuntime"}})"),
         "`bundle.webView2Install` mode \"fixedRuntime\" needs the runtime's `path`"},
    };
    // The streamed input is attached to a failure, so the failing case can be identified.
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.json), c.message) << c.json;
}

}  // namespace
}  // namespace morvane
