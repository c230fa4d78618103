/*
 * Checks that buildPageScripts returns its scripts in a fixed order, with the group scripts
 * appended as given and the invoke key present only in the sender script. Also checks that
 * fillPageScript refuses a script whose placeholders are not all supplied, or a script name that
 * does not exist.
 */
#include "bridge/page_scripts.hpp"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(PageScripts, AreFilledInOrderWithTheKeyOnlyInTheSender) {
    // The invoke key holds a quote and a closing script tag, so the expectation below shows it
    // escaped as a JavaScript string rather than spliced in raw.
    PageEnvironment env{"k\"ey</script>",   "linux",          "morvane", {"main"},
                        {{"main", "main"}}, {"main", "main"}, false,     {"/*path*/", "", "/*window*/"}};
    auto scripts = buildPageScripts(env);
    ASSERT_EQ(scripts.size(), 8u);
    EXPECT_NE(scripts[0].find("messageHandlers"), std::string::npos);
    EXPECT_NE(scripts[2].find("__MORVANE_HOST__"), std::string::npos);
    EXPECT_NE(scripts[3].find(R"(const INVOKE_KEY = "k\"ey</script>";)"), std::string::npos);
    EXPECT_NE(scripts[4].find(R"(currentWindow: {"label":"main"})"), std::string::npos);
    // The empty middle group script is dropped, so the two others land right after the six
    // built-in scripts, at indexes 6 and 7.
    EXPECT_EQ(scripts[6], "/*path*/");
    EXPECT_EQ(scripts[7], "/*window*/");
    // Every script must be fully filled, with no '@' left. Every script except the fourth must not
    // carry the escaped key.
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        EXPECT_EQ(scripts[i].find('@'), std::string::npos) << i;
        if (i != 3) {
            EXPECT_EQ(scripts[i].find("k\\\"ey"), std::string::npos) << i;
        }
    }
}

TEST(PageScripts, FillingAScriptNeedsEveryPlaceholder) {
    EXPECT_THROW(fillPageScript("7_path_group.js", {{"SEPARATOR", "\"/\""}}), std::logic_error);
    EXPECT_THROW(fillPageScript("no_such.js", {}), std::logic_error);
}

}  // namespace
}  // namespace morvane
