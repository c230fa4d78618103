#pragma once
// Shell-style wildcard matching of whole texts, the same on every platform.
#include <string_view>

namespace morvane {

// Whether text matches pattern: "*" any run of characters ("/" included), "?" one character,
// "[abc]", "[a-z]", "[!a]" or "[^a]" one character of (or not of) a set, "\" makes the next character
// literal. An unclosed "[" is literal; a trailing lone "\" matches nothing. Bytes are compared as is.
bool globMatches(std::string_view pattern, std::string_view text);

}  // namespace morvane
