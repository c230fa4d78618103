/*
 * Checks that only a fixed-runtime bundle with a resource folder yields a runtime folder, reading
 * the bundle from the every-field fixture through the settings reader.
 */
#include "lib/fixed_runtime.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "settings/settings_file_reader.hpp"

namespace morvane {
namespace {

BundleSection fixtureBundle() {  // its install mode is the fixed runtime, path "./runtime"
    std::ifstream in(MORVANE_TEST_FIXTURES "/settings/every_field.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return readSettingsFile(text.str()).settings.bundle;
}

TEST(FixedRuntime, OnlyTheFixedRuntimeModeWithAResourceFolderNamesAFolder) {
    const std::filesystem::path resources = std::filesystem::path("opt") / "app";
    EXPECT_EQ(fixedRuntimeFolder(fixtureBundle(), resources), resources / "runtime");
    EXPECT_EQ(fixedRuntimeFolder(fixtureBundle(), std::nullopt), std::nullopt);
    // The embedded settings keep the default downloadBootstrapper mode, so no folder results even
    // with a resource folder.
    EXPECT_EQ(fixedRuntimeFolder(embeddedSettings().bundle, resources), std::nullopt);
}

}  // namespace
}  // namespace morvane
