/*
 * Tests origin classification against a table of local and remote origins under both settings of
 * httpForm. It also tests how command keys starting with "plugin:" split into a group and a
 * command at the first bar.
 */
#include "bridge/invoke_origin.hpp"

#include <gtest/gtest.h>

#include "bridge/command_key.hpp"

namespace morvane {
namespace {

TEST(ClassifyOrigin, LocalOnlyForTheApplicationsOwnOrigins) {
    OriginRules rules{"app", {"app", "ipc"}, /*httpForm=*/true};
    struct Case {
        const char* origin;
        bool local;
    };
    // The cases cover upper case, paths, a wrong scheme or host, HTTPS in place of HTTP, and a
    // host that only begins with the HTTP form.
    for (auto [origin, local] :
         {Case{"app://localhost", true}, Case{"APP://LOCALHOST", true}, Case{"app://localhost/index.html", true},
          Case{"ipc://localhost", true}, Case{"http://app.localhost", true}, Case{"http://ipc.localhost/x", true},
          Case{"https://app.localhost", false}, Case{"app://evil.test", false}, Case{"http://other.localhost", false},
          Case{"http://app.localhost.evil.test", false}, Case{"https://example.com", false},
          Case{"file:///etc/passwd", false}}) {
        InvokeOrigin result = classifyOrigin(origin, rules);
        EXPECT_EQ(result.kind == InvokeOrigin::Kind::Local, local) << origin;
        // A remote result must also carry the origin text exactly as it was passed in.
        if (!local) {
            EXPECT_EQ(result.url, origin);
        }
    }
}

// With httpForm off, only the HTTP form changes verdict; the app scheme's own origin stays local.
TEST(ClassifyOrigin, TheHttpFormIsRemoteWhereTheWebViewDoesNotAnswerIt) {
    OriginRules rules{"app", {"app", "ipc"}, /*httpForm=*/false};
    EXPECT_EQ(classifyOrigin("http://app.localhost", rules).kind, InvokeOrigin::Kind::Remote);
    EXPECT_EQ(classifyOrigin("app://localhost", rules).kind, InvokeOrigin::Kind::Local);
}

// A key must start with lower-case "plugin:". Text after a second bar is dropped, a key with no
// bar gets an empty command, and an empty group is kept as it stands.
TEST(SplitCommandKey, SplitsAtTheFirstBar) {
    EXPECT_EQ(splitCommandKey("plugin:window|title"), (CommandKeyParts{"window", "title"}));
    EXPECT_EQ(splitCommandKey("plugin:window|title|extra"), (CommandKeyParts{"window", "title"}));
    EXPECT_EQ(splitCommandKey("plugin:window"), (CommandKeyParts{"window", ""}));
    EXPECT_EQ(splitCommandKey("plugin:|x"), (CommandKeyParts{"", "x"}));
    EXPECT_EQ(splitCommandKey("window|title"), std::nullopt);
    EXPECT_EQ(splitCommandKey("Plugin:window|title"), std::nullopt);
}

}  // namespace
}  // namespace morvane
