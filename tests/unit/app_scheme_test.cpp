/*
 * Tests how the app scheme serves the embedded site. A URL first becomes a request name
 * (`requestNameFromUrl`), the name becomes a table key (`assetKeyFor`), and the content type is
 * chosen from the body and the name (`contentTypeFor`). `AppSchemeHandler::handle` ties these
 * together, with a chain of fallbacks when a key is missing. Most tests go through `get`, which
 * serves from the fixture table unless given another table. Expected bodies are read back from
 * that same table with `fixture`. The logging test installs a capturing sink and must remove it
 * before its vector goes out of scope.
 */
#include "content/app_scheme.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "ground/log.hpp"

namespace morvane {
// The table of the fixture site. It is the default table for `get` and the source of every
// expected body below.
const AssetTable& fixtureAssets();
}

using namespace morvane;

namespace {

// Handed to each handler as its origin. It comes back as the access-control-allow-origin value in
// both the success and the error responses checked below.
const std::string kOrigin = "app://localhost";

// Builds a fresh handler on each call, so a test can pass its own table. The request is a GET with
// no headers and no body, and `path` is appended straight to the origin, so it should begin with
// "/" (or "?"/"#").
SchemeResponse get(const std::string& path, const AssetTable& table = fixtureAssets()) {
    return AppSchemeHandler(table, kOrigin).handle({"GET", "app://localhost" + path, {}, {}});
}

// Dereferences the optional without checking, so `key` must exist in the fixture table. The cases
// only name keys that do.
std::string fixture(const char* key) { return *fixtureAssets().get(key); }

// Query and fragment are cut at whichever of "?" or "#" comes first, so "a#b?c" gives "a". Percent
// escapes are decoded, "+" stays a plus, and each byte that is not valid UTF-8 becomes U+FFFD:
// "%FF%FE" gives two replacement characters, while the cut-off "%E2%82" gives one. A URL outside
// the origin, or the bare origin, names index.html.
TEST(RequestName, FromUrl) {
    using namespace std::string_literals;
    // The `s` literals keep the embedded NUL bytes; a plain C string would end at them, and the
    // NUL cases would test nothing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"app://localhost/", "index.html"},
        {"app://localhost", "index.html"},
        {"app://localhost/index.html/", "index.html"},
        {"app://localhost/index.html?x=1#top", "index.html"},
        {"app://localhost/a#b?c", "a"},
        {"http://app.localhost/_app/x.css", "_app/x.css"},  // the HTTP form of the private scheme
        {"app://localhost/_app%2Fstatic%2Fa.css", "_app/static/a.css"},
        {"app://localhost/a%20b+c", "a b+c"},
        {"app://localhost/%FF%FEx", "\xEF\xBF\xBD\xEF\xBF\xBDx"},
        {"app://localhost/%E2%82", "\xEF\xBF\xBD"},
        {"other://localhost/x", "index.html"},
        {"app://localhost//", ""},  // "/" less its leading "/"
        // The origin counts only when "/" or the end follows it.
        {"app://localhostfoo/index.html", "index.html"},
        {"app://localhost%C3%A9/", "index.html"},
        {"app://localhost\0%41"s, "index.html"},
        // Decoding keeps every byte, a raw NUL too.
        {"app://localhost/a\0%41"s, "a\0A"s},
        {"app://localhost/%00", std::string(1, '\0')},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(requestNameFromUrl(url), name) << url;
}

// Runs of separators and "." segments collapse, backslashes become "/", one leading "/" is added
// and a trailing one dropped. ".." is kept as written, never resolved. A drive-rooted name such as
// "C:/x" gets no leading "/", but the drive-relative "C:x" does. A backslash share prefix keeps
// its own backslashes while later separators turn into "/".
TEST(RequestName, ToAssetKeyWithWindowsPathRules) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"index.html", "/index.html"},
        {"_app/static/css/x.css", "/_app/static/css/x.css"},
        {"_app//static/./css/x.css", "/_app/static/css/x.css"},
        {"_app\\static\\x.css", "/_app/static/x.css"},
        {"./x", "/x"},
        {"../x", "/../x"},
        {"a/../b", "/a/../b"},
        {"/abs", "/abs"},
        {"dir/", "/dir"},
        {"", "/"},
        {"C:/x", "C:/x"},
        {"C:x", "/C:x"},
        // A share prefix is the same with either separator.
        {"\\\\server\\share\\x", "\\\\server\\share/x"},
        {"//server/share/x", "//server/share/x"},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(assetKeyFor(name), key) << name;
}

TEST(ContentType, SniffedSignatureFirstThenExtension) {
    // The eight-byte PNG signature followed by four filler bytes, twelve bytes in all.
    const std::string png("\x89PNG\r\n\x1a\n....", 12);
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {png, "logo.png", "image/png"},
        {png, "logo.txt", "image/png"},
        {png, "picture.svg", "image/svg+xml"},  // no sniffing for svg
        {"wOF2....", "f.woff2", "application/font-woff"},
        {"wOFF....", "f.woff", "application/font-woff"},
        {"<!DOCTYPE html><html>", "page", "text/html"},
        {"\t\r\n <!doctype HTML>", "a.js", "text/html"},
        {"<b>bold</b>", "a.css", "text/html"},
        {"<br/>", "a.css", "text/css"},  // the tag must end with a space or ">"
        {"<!DOCTYPE htmlx", "a.css", "text/css"},
        {"<!-- c -->", "a.txt", "text/html"},
        {"body{}", "a.css", "text/css"},
        {"x", "s.less", "text/css"},
        {"x", "s.sass", "text/css"},
        {"x", "s.styl", "text/css"},
        {"x", "a.js", "text/javascript"},
        {"x", "a.mjs", "text/javascript"},
        {"x", "a.JS", "text/html"},  // extensions compare case-sensitively
        {"x", "a.txt", "text/plain"},
        {"x", "a.json", "application/json"},
        {"x", "a.jsonld", "application/ld+json"},
        {"x", "a.csv", "text/csv"},
        {"x", "a.ico", "image/vnd.microsoft.icon"},
        {"x", "a.mp4", "video/mp4"},
        {"x", "a.rtf", "application/rtf"},
        {"x", "a.bin", "application/octet-stream"},
        {"x", "a.html", "text/html"},
        {"x", "noextension", "text/html"},
        {"x", "a.unknown", "text/html"},
        {"", "empty.js", "text/javascript"},
    };
    // The name and the body are streamed into the failure message, since several cases share a
    // body or a name.
    for (const auto& [body, name, type] : cases) EXPECT_EQ(contentTypeFor(body, name), type) << name << " " << body;
}

TEST(WindowOrigin, ByStartUrl) {
    EXPECT_EQ(windowOrigin("app://localhost/", true), "http://app.localhost");
    EXPECT_EQ(windowOrigin("app://localhost/", false), "app://localhost");
    EXPECT_EQ(windowOrigin("http://localhost:3000/", true), "http://localhost:3000");
    EXPECT_EQ(windowOrigin("https://user@example.com/a?b", false), "https://example.com");
}

// The handler tries the exact key first, then name + ".html", then name + "/index.html", and last
// "/index.html". The type is then taken from the body actually served: "/missing.js" is answered
// with index.html as text/html. "/notes.txt" is text/html because its body sniffs as HTML. A path
// with ".." misses its key and falls back to index.html.
TEST(AppScheme, AnswersWithTheAssetAndItsType) {
    struct Case {
        std::string path;
        std::string key;
        std::string type;
    };
    const std::vector<Case> cases = {
        {"/", "/index.html", "text/html"},
        {"/index.html/", "/index.html", "text/html"},
        {"/index.html?q=1#f", "/index.html", "text/html"},
        {"/index", "/index.html", "text/html"},         // name + ".html"
        {"/404", "/404.html", "text/html"},             // name + ".html"
        {"/docs", "/docs/index.html", "text/html"},     // name + "/index.html"
        {"/missing/deep", "/index.html", "text/html"},  // last fallback
        {"/missing.js", "/index.html", "text/html"},    // the type follows the body
        {"/nothing.txt", "/index.html", "text/html"},
        {"/index.txt?_rsc=abc", "/index.txt", "text/plain"},
        {"/_app/static/css/site.css", "/_app/static/css/site.css", "text/css"},
        {"/_app%2Fstatic%2Fcss%2Fsite.css", "/_app/static/css/site.css", "text/css"},
        {"/_app//static/./css/site.css", "/_app/static/css/site.css", "text/css"},
        {"/_app/static/../static/css/site.css", "/index.html", "text/html"},  // ".." is never resolved
        {"/_app/static/chunks/app.js", "/_app/static/chunks/app.js", "text/javascript"},
        {"/_app/static/media/font.woff2", "/_app/static/media/font.woff2", "application/font-woff"},
        {"/logo.png", "/logo.png", "image/png"},
        {"/icon.svg", "/icon.svg", "image/svg+xml"},
        {"/missing.svg", "/index.html", "text/html"},  // a fallback page is HTML whatever was asked
        {"/data.json", "/data.json", "application/json"},
        {"/notes.txt", "/notes.txt", "text/html"},  // its body looks like HTML
    };
    // Each success must carry exactly these two headers, in this order, with the origin header
    // first.
    for (const auto& c : cases) {
        const SchemeResponse response = get(c.path);
        EXPECT_EQ(response.status, 200) << c.path;
        EXPECT_EQ(response.reason, "OK");
        const HeaderList expected = {{"access-control-allow-origin", kOrigin}, {"content-type", c.type}};
        EXPECT_EQ(response.headers, expected) << c.path;
        EXPECT_EQ(response.body, fixture(c.key.c_str())) << c.path;
    }
}

// The same URL answers identically whatever the method, headers or body, so a POST needs no
// handling of its own.
TEST(AppScheme, MethodAndBodyDoNotMatter) {
    const AppSchemeHandler handler(fixtureAssets(), kOrigin);
    const SchemeResponse viaGet = handler.handle({"GET", "app://localhost/data.json", {}, {}});
    const SchemeResponse viaPost =
        handler.handle({"POST", "app://localhost/data.json", {{"Content-Type", "text/plain"}}, "x=1"});
    EXPECT_EQ(viaPost.status, viaGet.status);
    EXPECT_EQ(viaPost.headers, viaGet.headers);
    EXPECT_EQ(viaPost.body, viaGet.body);
}

// The fixture's invalid bytes come back as replacement characters, two here, so HTML served to the
// page is always valid UTF-8.
TEST(AppScheme, HtmlIsServedAsValidUtf8) {
    EXPECT_EQ(get("/bad-utf8.html").body, "<p>bad \xEF\xBF\xBD\xEF\xBF\xBD bytes</p>");
}

// The three 0xff bytes are not a valid Brotli stream, so even the last fallback, "/index.html",
// finds nothing. The handler then answers 400 with a plain-text body naming the request name
// ("missing", without its leading "/"). On this path content-type comes before the origin header.
TEST(AppScheme, MissingStartPageGivesTheErrorResponse) {
    // A table whose start page does not decode: every fallback misses.
    static constexpr unsigned char kBroken[] = {0xff, 0xff, 0xff};
    static constexpr AssetEntry kEntries[] = {{"/index.html", kBroken}};
    const AssetTable table{kEntries, {}};
    const SchemeResponse response = get("/missing", table);
    EXPECT_EQ(response.status, 400);
    EXPECT_EQ(response.reason, "Bad Request");
    const HeaderList expected = {{"content-type", "text/plain"}, {"access-control-allow-origin", kOrigin}};
    EXPECT_EQ(response.headers, expected);
    EXPECT_EQ(response.body, "asset not found: missing");
}

// A Debug record is logged before each fallback is tried, and an Error when the chain runs out.
// "/docs" succeeds at docs/index.html, so it logs two records and no error. "/x" against a table
// holding only "/other" logs all three fallbacks and then the error.
TEST(AppScheme, LogsEachFallbackAndTheFinalMiss) {
    std::vector<std::pair<log::Level, std::string>> records;
    log::setSink(
        [&](log::Level level, std::string_view, std::string_view message) { records.emplace_back(level, message); });
    get("/docs");
    // A single entry whose key matches none of the keys that "/x" tries; its empty data is never
    // decoded.
    static constexpr AssetEntry kNoEntries[] = {{"/other", {}}};
    get("/x", AssetTable{kNoEntries, {}});
    // The sink captures `records` by reference, so it is removed before the vector goes out of
    // scope.
    log::setSink(nullptr);

    const std::vector<std::pair<log::Level, std::string>> expected = {
        {log::Level::Debug, "Asset `docs` not found; fallback to docs.html"},
        {log::Level::Debug, "Asset `docs` not found; fallback to docs/index.html"},
        {log::Level::Debug, "Asset `x` not found; fallback to x.html"},
        {log::Level::Debug, "Asset `x` not found; fallback to x/index.html"},
        {log::Level::Debug, "Asset `x` not found; fallback to index.html"},
        {log::Level::Error, "asset not found: x"},
    };
    EXPECT_EQ(records, expected);
}

}  // namespace
