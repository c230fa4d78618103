#include "ground/glob_match.hpp"

#include <optional>

namespace morvane {
namespace {

struct SetMatch {
    bool matched = false;
    std::size_t end = 0;  // pattern index just past the closing "]"
};

// The bracket set starting at pattern[start] == '['; nullopt when it has no closing "]".
std::optional<SetMatch> matchSet(std::string_view pattern, std::size_t start, unsigned char c) {
    std::size_t i = start + 1;
    bool negated = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
    if (negated) ++i;
    bool matched = false;
    bool first = true;
    while (i < pattern.size()) {
        if (pattern[i] == ']' && !first) return SetMatch{matched != negated, i + 1};
        first = false;
        if (pattern[i] == '\\' && ++i == pattern.size()) break;
        auto low = static_cast<unsigned char>(pattern[i++]);
        auto high = low;
        if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
            i++;
            if (pattern[i] == '\\' && ++i == pattern.size()) break;
            high = static_cast<unsigned char>(pattern[i++]);
        }
        if (low <= c && c <= high) matched = true;
    }
    return std::nullopt;
}

}  // namespace

bool globMatches(std::string_view pattern, std::string_view text) {
    std::size_t p = 0, t = 0;
    // Where to resume after the last "*": its pattern index and the text index it next tries.
    std::optional<std::pair<std::size_t, std::size_t>> star;
    while (t < text.size() || p < pattern.size()) {
        if (p < pattern.size()) {
            char c = pattern[p];
            if (c == '*') {
                star = std::pair{++p, t};
                continue;
            }
            if (t < text.size()) {
                auto ch = static_cast<unsigned char>(text[t]);
                if (c == '?') {
                    ++p, ++t;
                    continue;
                }
                if (c == '[') {
                    if (auto set = matchSet(pattern, p, ch)) {
                        if (set->matched) {
                            p = set->end, ++t;
                            continue;
                        }
                    } else if (ch == '[') {  // unclosed: a literal "["
                        ++p, ++t;
                        continue;
                    }
                } else if (c == '\\') {
                    if (p + 1 < pattern.size() && pattern[p + 1] == text[t]) {
                        p += 2, ++t;
                        continue;
                    }
                } else if (c == text[t]) {
                    ++p, ++t;
                    continue;
                }
            }
        }
        // Mismatch: let the last "*" swallow one more character, if there is one left.
        if (!star || star->second >= text.size()) return false;
        p = star->first;
        t = ++star->second;
    }
    return true;
}

}  // namespace morvane
