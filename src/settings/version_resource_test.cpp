// The Windows version record is written by hand in resources/app.rc; it must say what the settings say.
#include <fstream>
#include <iterator>
#include <regex>

#include <gtest/gtest.h>

#include "ground/package_metadata.hpp"
#include "settings/app_settings.hpp"

namespace morvane {
namespace {

// Binary mode keeps line endings as written. EXPECT rather than ASSERT lets the function return: a
// missing file yields an empty script, and every match then reports no match.
std::string resourceScript() {
    std::ifstream in(MORVANE_TEST_FIXTURES "/../../resources/app.rc", std::ios::binary);
    EXPECT_TRUE(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string match(const std::string& text, const std::string& pattern) {
    std::smatch found;
    // Returns the first capture group. On failure, returns text naming the pattern, so the
    // mismatch shows which entry was absent.
    if (!std::regex_search(text, found, std::regex(pattern))) return "(no match for " + pattern + ")";
    return found[1];
}

TEST(VersionResource, RepeatsTheSettings) {
    const std::string script = resourceScript();
    const AppSettings& settings = embeddedSettings();
    const SemVer version = packageMetadataFrom(settings).version;
    // The four-part numeric form, with a zero fourth part. Example: version 1.2.3 gives "1,2,3,0".
    const std::string numeric = std::to_string(version.major) + "," + std::to_string(version.minor) + "," +
                                std::to_string(version.patch) + ",0";

    EXPECT_EQ(match(script, R"re(VALUE "ProductName", "([^"]*)")re"), settings.productName);
    EXPECT_EQ(match(script, R"re(VALUE "FileVersion", "([^"]*)")re"), settings.version);
    EXPECT_EQ(match(script, R"re(VALUE "ProductVersion", "([^"]*)")re"), settings.version);
    EXPECT_EQ(match(script, R"re(VALUE "FileDescription", "([^"]*)")re"), settings.description);
    // The leading newline anchors the keyword to the start of a line.
    EXPECT_EQ(match(script, R"(\nFILEVERSION ([0-9,]+))"), numeric);
    EXPECT_EQ(match(script, R"(\nPRODUCTVERSION ([0-9,]+))"), numeric);
}

}  // namespace
}  // namespace morvane
