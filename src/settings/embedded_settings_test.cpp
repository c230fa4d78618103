/*
 * Checks that the records generated at build time match the settings files they come from, that
 * the shipped record holds the expected values, and that the every-field fixture is varied enough
 * for the comparison to test much.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "settings/app_settings.hpp"
#include "settings/settings_file_reader.hpp"

namespace morvane {

// Compiled at build time from the fixture tests/fixtures/settings/every_field.json.
const AppSettings& everyFieldSettings();

namespace {

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    // Binary mode keeps the file's bytes unchanged for the parser.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two levels above the fixtures folder, where the shipped app-settings.json is read.
const std::string kRepositoryRoot = MORVANE_TEST_FIXTURES "/../..";

TEST(EmbeddedSettings, HoldTheShippedValues) {
    const AppSettings& settings = embeddedSettings();
    EXPECT_EQ(settings.productName, "Morvane Studios Cloud");
    EXPECT_EQ(settings.version, "0.1.0");
    // Only the lengths of the identifier and the description are pinned, not their text.
    EXPECT_EQ(settings.identifier.size(), 24u);
    ASSERT_TRUE(settings.description);
    EXPECT_EQ(settings.description->size(), 11u);

    ASSERT_EQ(settings.app.windows.size(), 1u);
    // A default window changed only in title and maximized; any other differing field fails the
    // defaulted equality.
    WindowSettings expectedWindow;
    expectedWindow.title = "Morvane Studios Cloud";
    expectedWindow.maximized = true;
    EXPECT_EQ(settings.app.windows[0], expectedWindow);
    EXPECT_EQ(settings.app.security, SecuritySettings{});
    EXPECT_FALSE(settings.app.exposeBridgeGlobal);

    EXPECT_EQ(settings.build.devServerUrl, "http://localhost:3000/");
    EXPECT_EQ(settings.build.frontendFolder, (FrontendSource{FrontendSource::Kind::Folder, "../out", {}}));
    EXPECT_EQ(settings.bundle.iconFiles,
              (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                        "icons/icon.icns", "icons/icon.ico"}));
    EXPECT_EQ(settings.bundle.webView2Install, WebView2InstallMode::DownloadBootstrapper);
    EXPECT_TRUE(settings.bundle.webView2Silent);
}

// The generated records must say exactly what their files say.
TEST(EmbeddedSettings, EqualTheirSettingsFiles) {
    // The defaulted operator== compares every field, so any field the generator drops or alters
    // fails here.
    EXPECT_EQ(embeddedSettings(), readSettingsFile(readWholeFile(kRepositoryRoot + "/app-settings.json")).settings);
    EXPECT_EQ(everyFieldSettings(),
              readSettingsFile(readWholeFile(MORVANE_TEST_FIXTURES "/settings/every_field.json")).settings);
}

// Guards the fixture itself: each section must differ from its defaults for the comparison to mean much.
TEST(EmbeddedSettings, EveryFieldFixtureLeavesNoSectionAtItsDefaults) {
    const AppSettings& settings = everyFieldSettings();
    ASSERT_EQ(settings.app.windows.size(), 2u);
    EXPECT_NE(settings.app.windows[0], WindowSettings{});
    EXPECT_NE(settings.app.security, SecuritySettings{});
    EXPECT_NE(settings.build, BuildSection{});
    EXPECT_NE(settings.bundle, BundleSection{});
    EXPECT_FALSE(settings.commandGroupSettings.empty());
    // These three fields sit outside the sections compared above, so they are checked one by one.
    EXPECT_TRUE(settings.schema && settings.app.trayIcon && settings.app.macPrivateApi);
}

}  // namespace
}  // namespace morvane
