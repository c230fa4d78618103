#pragma once
// JSON that a page sent, read with a nesting limit: later copies, dumps and comparisons of the value
// recurse, so a page must not be able to hand over a value deep enough to exhaust the stack.
#include <string_view>

#include <nlohmann/json.hpp>

namespace morvane {

inline constexpr int kMaxPageJsonDepth = 128;
inline constexpr std::string_view kPageJsonTooDeep = "JSON nested deeper than 128 levels";

// Throws nlohmann::json::parse_error for malformed text. Arrays and objects nested deeper than the
// limit are left out of the result, and `tooDeep` says whether that happened.
nlohmann::json parsePageJson(std::string_view text, bool& tooDeep);

}  // namespace morvane
