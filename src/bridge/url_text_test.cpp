/*
 * Table-driven checks that parseAbsoluteUrl splits valid URLs into a lower-cased scheme and host,
 * a port and a still-encoded path, and refuses malformed ones. Also checks percentDecode on
 * incomplete, invalid and NUL-bearing escapes.
 */
#include "bridge/url_text.hpp"

#include <gtest/gtest.h>

#include "ground/percent_decode.hpp"

namespace morvane {
namespace {

TEST(UrlText, SplitsAbsoluteUrls) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        const char* port;
        const char* path;
    };
    // The cases cover upper-case input, a URL with no path, user info with an IPv6 literal and
    // port, an encoded colon that stays encoded, an empty host, and a URL without any authority.
    const Case cases[] = {
        {"APP://LocalHost/a%20b/c?q=1#f", "app", "localhost", "", "/a%20b/c"},
        {"http://app.localhost", "http", "app.localhost", "", ""},
        {"http://user:pw@[::1]:8080/x", "http", "[::1]", "8080", "/x"},
        {"ipc://localhost/plugin%3Acmd", "ipc", "localhost", "", "/plugin%3Acmd"},
        {"file:///tmp/x", "file", "", "", "/tmp/x"},
        {"about:blank", "about", "", "", "blank"},
    };
    for (const Case& c : cases) {
        auto parts = parseAbsoluteUrl(c.url);
        ASSERT_TRUE(parts) << c.url;
        EXPECT_EQ(parts->scheme, c.scheme) << c.url;
        EXPECT_EQ(parts->host, c.host) << c.url;
        EXPECT_EQ(parts->port, c.port) << c.url;
        EXPECT_EQ(parts->path, c.path) << c.url;
    }
}

TEST(UrlText, RefusesWhatIsNoAbsoluteUrl) {
    // Each URL breaks one rule: an empty or missing scheme, a scheme led by a digit, a space in
    // the host or path, a bad escape, a non-digit port, a control byte, or a second '#'.
    for (const char* url : {"", "/relative", "no-scheme", "1app://x/", "app://local host/", "app://x/a b",
                            "app://x/%zz", "app://x:12a/", "app://x/\x01", "app://x/#a#b"})
        EXPECT_FALSE(parseAbsoluteUrl(url)) << url;
}

TEST(PercentDecode, DecodesCompleteEscapesOnly) {
    // Only '%' escapes are decoded, so '+' stays '+'; incomplete or non-hex escapes pass through
    // exactly as written.
    EXPECT_EQ(percentDecode("a%20b%2fc+d"), "a b/c+d");
    EXPECT_EQ(percentDecode("%"), "%");
    EXPECT_EQ(percentDecode("%4"), "%4");
    EXPECT_EQ(percentDecode("%zz%41"), "%zzA");
    EXPECT_EQ(percentDecode(std::string_view("a\0%41", 5)), std::string("a\0A", 3));
    EXPECT_EQ(percentDecode("%00"), std::string(1, '\0'));
    EXPECT_EQ(percentDecode(""), "");
}

}  // namespace
}  // namespace morvane
