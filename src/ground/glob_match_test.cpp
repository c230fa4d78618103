/*
 * Checks globMatches against a table of pattern and text pairs that covers empty inputs, star
 * backtracking, single-character wildcards, bracket sets with ranges and negation, escapes,
 * unclosed brackets and case sensitivity.
 */
#include "ground/glob_match.hpp"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(GlobMatch, FollowsShellRules) {
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // "[]]" shows that a ] right after the opening bracket, or after its negation mark, is a
    // member of the set and not its close; "*a*a" against "aaa" needs the star to give back
    // characters; "a" followed by a lone backslash matches nothing, not even itself.
    const Case cases[] = {
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"*", "a/b", true},
        {"a*", "a", true},
        {"*b", "ab", true},
        {"a*c*e", "abcdcde", true},
        {"a*c*e", "abcdcd", false},
        {"*a*a", "aaa", true},
        {"?", "", false},
        {"??", "ab", true},
        {"w?n", "win", true},
        {"[abc]", "b", true},
        {"[abc]", "d", false},
        {"[a-c]x", "bx", true},
        {"[!a-c]", "b", false},
        {"[^a-c]", "d", true},
        {"[]]", "]", true},
        {"[!]]", "a", true},
        {"[a-]", "-", true},
        {"[", "[", true},
        {"[ab", "[ab", true},
        {"[ab", "a", false},
        {"\\*", "*", true},
        {"\\*", "a", false},
        {"\\?x", "?x", true},
        {"[\\]]", "]", true},
        {"a\\", "a\\", false},
        {"A", "a", false},
        {"https://*.example.com/*", "https://a.example.com/p", true},
    };
    // The streamed pattern and text name the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(globMatches(c.pattern, c.text), c.matches) << c.pattern << " ~ " << c.text;
}

}  // namespace
}  // namespace morvane
