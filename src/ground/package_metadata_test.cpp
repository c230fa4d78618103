/*
 * Tests parseSemVer on well-formed versions, each compared field by field and printed back to its
 * input, and on a list of malformed ones. Then tests that packageMetadataFrom copies the name,
 * version and description from the settings and throws when the version is missing or malformed.
 */
#include "ground/package_metadata.hpp"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(SemVer, ParsesWellFormedVersions) {
    struct Case {
        const char* text;
        SemVer expected;
    };
    // The largest case is 2^64 - 1, the top of the 64-bit fields; "0A" shows that only all-digit
    // pre-release identifiers are held to no leading zero.
    const Case cases[] = {
        {"0.1.0", {0, 1, 0, "", ""}},
        {"10.20.30", {10, 20, 30, "", ""}},
        {"1.0.0-alpha.1", {1, 0, 0, "alpha.1", ""}},
        {"1.0.0-0.3.7", {1, 0, 0, "0.3.7", ""}},
        {"1.0.0-x-y-z.--", {1, 0, 0, "x-y-z.--", ""}},
        {"1.0.0+001.sha-5114f85", {1, 0, 0, "", "001.sha-5114f85"}},
        {"1.0.0-rc.1+build.1", {1, 0, 0, "rc.1", "build.1"}},
        {"1.0.0-0A.is.legal", {1, 0, 0, "0A.is.legal", ""}},
        {"18446744073709551615.0.0", {18446744073709551615u, 0, 0, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<SemVer> version = parseSemVer(c.text);
        ASSERT_TRUE(version);
        EXPECT_EQ(*version, c.expected);
        // Round trip: toString must rebuild exactly the text that was parsed.
        EXPECT_EQ(version->toString(), c.text);
    }
}

TEST(SemVer, RefusesMalformedVersions) {
    // Covers wrong numbers of fields, leading zeros, stray prefixes, empty or empty-part suffixes,
    // characters outside [0-9A-Za-z-], a non-ASCII identifier and one past the 64-bit maximum.
    for (const char* text : {"",
                             "1",
                             "1.2",
                             "1.2.3.4",
                             "01.2.3",
                             "1.02.3",
                             "1.2.03",
                             "v1.2.3",
                             " 1.2.3",
                             "1.2.3-",
                             "1.2.3+",
                             "1.2.3-alpha..1",
                             "1.2.3-01",
                             "1.2.3-alpha.01",
                             "1.2.3-al_pha",
                             "1.2.3+bu!ld",
                             "1.2.3+build.",
                             "1.-2.3",
                             "+1.2.3",
                             "18446744073709551616.0.0",
                             "1.2.3-é"}) {
        EXPECT_FALSE(parseSemVer(text)) << '"' << text << '"';
    }
}

TEST(PackageMetadata, ComesFromTheSettings) {
    AppSettings settings;
    settings.productName = "Morvane Studios Cloud";
    settings.version = "0.1.0";
    settings.description = "Cloud space";
    PackageMetadata package = packageMetadataFrom(settings);
    EXPECT_EQ(package.name, "Morvane Studios Cloud");
    EXPECT_EQ(package.version, (SemVer{0, 1, 0, "", ""}));
    EXPECT_EQ(package.description, "Cloud space");
    EXPECT_EQ(package.libraryName, "app");
    EXPECT_FALSE(package.authors.empty());
    // The authors field must be a single word without spaces.
    EXPECT_EQ(package.authors.find(' '), std::string::npos);
}

TEST(PackageMetadata, RefusesAMissingOrMalformedVersion) {
    AppSettings settings;
    // A freshly made AppSettings is expected to have no version, which hits the first throw; "0.1"
    // then hits the parse failure.
    EXPECT_THROW(packageMetadataFrom(settings), std::runtime_error);
    settings.version = "0.1";
    EXPECT_THROW(packageMetadataFrom(settings), std::runtime_error);
}

}  // namespace
}  // namespace morvane
