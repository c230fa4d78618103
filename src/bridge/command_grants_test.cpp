/*
 * Checks grant lookup three ways. Parameterised cases run the compiled-in table and expect each
 * granted command to yield the single default grant. A hand-built table checks denial, label
 * patterns and caller contexts in grantsFor. Direct cases cover the glob rules of labelMatches.
 */
#include "bridge/command_grants.hpp"

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct GrantCase {
    const char* name;
    const char* key;
    const char* window;
    const char* webview;
    InvokeOrigin origin;
    bool granted;
};

// Lets the test framework print a case by its name instead of dumping the struct's bytes.
void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }

class EmbeddedGrantsTest : public ::testing::TestWithParam<GrantCase> {};

TEST_P(EmbeddedGrantsTest, AnswersAsTheCapabilitySays) {
    const GrantCase& c = GetParam();
    auto grants = grantsFor(embeddedGrants(), c.key, c.window, c.webview, c.origin);
    ASSERT_EQ(grants.has_value(), c.granted);
    if (c.granted) {
        ASSERT_EQ(grants->size(), 1u);
        // A granted case must yield exactly one grant. It is local, window pattern "main", with no
        // web view patterns and no scope.
        EXPECT_EQ(grants->front(), (CommandGrant{CallerContext{}, {"main"}, {}, std::nullopt}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmbeddedGrantsTest,
    ::testing::Values(
        GrantCase{"TitleFromMain", "plugin:window|title", "main", "main", InvokeOrigin::local(), true},
        GrantCase{"WebviewLabelPlaysNoPart", "plugin:window|title", "main", "other", InvokeOrigin::local(), true},
        GrantCase{"PathResolveDirectory", "plugin:path|resolve_directory", "main", "main", InvokeOrigin::local(), true},
        GrantCase{"AppRuntimeVersion", "plugin:app|runtime_version", "main", "main", InvokeOrigin::local(), true},
        GrantCase{"SetTitleIsInTheCatalogueOnly", "plugin:window|set_title", "main", "main", InvokeOrigin::local(),
                  false},
        GrantCase{"StartDraggingNotGranted", "plugin:window|start_dragging", "main", "main", InvokeOrigin::local(),
                  false},
        GrantCase{"OtherWindow", "plugin:window|title", "second", "main", InvokeOrigin::local(), false},
        GrantCase{"RemotePage", "plugin:window|title", "main", "main", InvokeOrigin::remote("https://example.com/"),
                  false},
        GrantCase{"TrayHasOnlyAGlobalScope", "plugin:tray|new", "main", "main", InvokeOrigin::local(), false},
        GrantCase{"CaseDiffers", "plugin:Window|title", "main", "main", InvokeOrigin::local(), false},
        GrantCase{"NoPrefix", "window|title", "main", "main", InvokeOrigin::local(), false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(EmbeddedGrants, HoldTheDefaultSetsOfTheBuiltInGroups) {
    const CommandGrants& grants = embeddedGrants();
    // The table holds 47 allowed keys, no denials, no per-command scopes, and two empty global
    // scopes.
    EXPECT_EQ(grants.allowed.size(), 47u);
    EXPECT_TRUE(grants.denied.empty());
    EXPECT_TRUE(grants.commandScopes.empty());
    ASSERT_EQ(grants.globalScopes.size(), 2u);
    EXPECT_EQ(grants.globalScopes.at("menu"), GrantScope{});
    EXPECT_EQ(grants.globalScopes.at("tray"), GrantScope{});
    EXPECT_FALSE(grants.applicationPermissions);
}

TEST(GrantsFor, DenialWinsAndPatternsAndContextsFilter) {
    CommandGrants grants;
    CommandGrant anyWindow{CallerContext{}, {"win-*"}, {}, std::nullopt};
    CommandGrant byWebview{CallerContext{}, {}, {"view-[ab]"}, std::nullopt};
    CommandGrant remote{
        CallerContext{CallerContext::Kind::Remote, "https://*.example.com/*"}, {"main"}, {}, std::nullopt};
    grants.allowed["plugin:a|x"] = {anyWindow, byWebview, remote};
    grants.allowed["plugin:a|denied"] = {anyWindow};
    grants.denied["plugin:a|denied"] = {};

    // The denied entry's grant list is empty, yet it still overrides the allowed anyWindow grant.
    EXPECT_FALSE(grantsFor(grants, "plugin:a|denied", "win-1", "v", InvokeOrigin::local()));
    EXPECT_EQ(grantsFor(grants, "plugin:a|x", "win-1", "v", InvokeOrigin::local()),
              (std::vector<CommandGrant>{anyWindow}));
    // "win-1" matches "win-*" and "view-b" matches "view-[ab]". Both grants are returned in their
    // table order.
    EXPECT_EQ(grantsFor(grants, "plugin:a|x", "win-1", "view-b", InvokeOrigin::local()),
              (std::vector<CommandGrant>{anyWindow, byWebview}));
    EXPECT_FALSE(grantsFor(grants, "plugin:a|x", "other", "view-c", InvokeOrigin::local()));
    EXPECT_EQ(grantsFor(grants, "plugin:a|x", "main", "v", InvokeOrigin::remote("https://app.example.com/page")),
              (std::vector<CommandGrant>{remote}));
    EXPECT_FALSE(grantsFor(grants, "plugin:a|x", "main", "v", InvokeOrigin::remote("https://evil.test/")));
    // From window "main" with a local origin, no grant fits. "win-*" misses "main", "view-[ab]"
    // misses "v", and the remote grant needs a remote origin.
    EXPECT_FALSE(grantsFor(grants, "plugin:a|x", "main", "v", InvokeOrigin::local()));
}

TEST(LabelMatches, IsAShellGlobOverTheWholeLabel) {
    EXPECT_TRUE(labelMatches("main", "main"));
    EXPECT_FALSE(labelMatches("main", "main2"));
    EXPECT_FALSE(labelMatches("main", "Main"));
    EXPECT_TRUE(labelMatches("*", ""));
    EXPECT_TRUE(labelMatches("w?n", "win"));
    // "[!x]" is a negated class: it matches any single character except x.
    EXPECT_TRUE(labelMatches("[!x]y", "ay"));
    EXPECT_FALSE(labelMatches("[!x]y", "xy"));
    // Identical texts still fail when they contain a NUL.
    EXPECT_FALSE(labelMatches(std::string_view("main\0x", 6), std::string_view("main\0x", 6)));
}

}  // namespace
}  // namespace morvane
