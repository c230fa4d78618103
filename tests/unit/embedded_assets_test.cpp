// The front end as actually embedded: every asset decodes and is served under the type its kind needs.
#include <gtest/gtest.h>

#include "content/app_scheme.hpp"

using namespace morvane;

namespace {

// Returns an empty string for kinds with no fixed expectation, and the test skips the type check
// for those. Keys are matched only by their ending, and ".mjs" maps to the same type as ".js".
std::string expectedType(std::string_view key) {
    if (key.ends_with(".html")) return "text/html";
    if (key.ends_with(".js") || key.ends_with(".mjs")) return "text/javascript";
    if (key.ends_with(".css")) return "text/css";
    if (key.ends_with(".woff2") || key.ends_with(".woff")) return "application/font-woff";
    if (key.ends_with(".png")) return "image/png";
    if (key.ends_with(".txt")) return "text/plain";
    return "";
}

// Requesting each key directly must give status 200 and exactly the decoded bytes, so no asset is
// shadowed by a fallback. `findHeader` is dereferenced without a check, which requires a
// content-type header on every response.
TEST(EmbeddedFrontEnd, EveryAssetIsServedWithTheTypeOfItsKind) {
    const AppSchemeHandler handler(embeddedAssets(), "app://localhost");
    ASSERT_FALSE(embeddedAssets().entries().empty());
    for (const AssetEntry& entry : embeddedAssets().entries()) {
        const std::string key(entry.key);
        const SchemeResponse response = handler.handle({"GET", "app://localhost" + key, {}, {}});
        EXPECT_EQ(response.status, 200) << key;
        EXPECT_EQ(response.body, *embeddedAssets().get(key)) << key;
        if (const std::string type = expectedType(key); !type.empty()) {
            EXPECT_EQ(*findHeader(response.headers, "content-type"), type) << key;
        }
    }
}

// "/" and an unknown path both serve index.html, while "/404" resolves through the name + ".html"
// fallback.
TEST(EmbeddedFrontEnd, StartPageNotFoundPageAndPageData) {
    const AppSchemeHandler handler(embeddedAssets(), "app://localhost");
    const auto serve = [&](const std::string& path) {
        return handler.handle({"GET", "app://localhost" + path, {}, {}});
    };

    const auto start = serve("/");
    EXPECT_TRUE(start.body.starts_with("<!DOCTYPE html>"));
    EXPECT_EQ(start.body, *embeddedAssets().get("/index.html"));
    EXPECT_EQ(serve("/404").body, *embeddedAssets().get("/404.html"));
    EXPECT_EQ(serve("/not-found").body, start.body);

    // The query is dropped before lookup, and the body decides the type; here plain text.
    const auto pageData = serve("/index.txt?_rsc=1");
    EXPECT_EQ(*findHeader(pageData.headers, "content-type"), "text/plain");
    EXPECT_EQ(pageData.body, *embeddedAssets().get("/index.txt"));

    // No entry for "/" or for a folder; scripts are the only hashed assets.
    EXPECT_FALSE(embeddedAssets().get("/"));
    // Each `bool` adds 0 or 1, so this counts the keys ending in .js or .mjs.
    size_t scripts = 0;
    for (const AssetEntry& entry : embeddedAssets().entries())
        scripts += entry.key.ends_with(".js") || entry.key.ends_with(".mjs");
    EXPECT_EQ(embeddedAssets().policyHashes("/index.html").size(), scripts);
}

}  // namespace
