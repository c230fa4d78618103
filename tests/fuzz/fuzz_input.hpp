#pragma once
// Fuzz inputs in a readable form, so that seed files can be written by hand from the unit tables.
#include <cstdint>
#include <string>
#include <string_view>

#include "window/scheme.hpp"

namespace morvane::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Cuts `input` at the first `separator`: the part before it is returned, `input` keeps the rest
// (nothing when there is no separator).
inline std::string_view takeUntil(std::string_view& input, char separator) {
    const std::size_t at = input.find(separator);
    std::string_view part = input.substr(0, at);
    input = at == std::string_view::npos ? std::string_view() : input.substr(at + 1);
    return part;
}

// "METHOD URL", then "Name: value" lines, an empty line, and the body.
inline SchemeRequest requestFromText(std::string_view input) {
    SchemeRequest request;
    std::string_view first = takeUntil(input, '\n');
    request.method = std::string(takeUntil(first, ' '));
    request.url = std::string(first);
    while (!input.empty()) {
        std::string_view line = takeUntil(input, '\n');
        if (line.empty()) break;
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos)
            request.headers.emplace_back(std::string(line), "");
        else
            request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(line.substr(colon + 2)));
    }
    request.body = std::string(input);
    return request;
}

}  // namespace morvane::fuzz
