// The label glob: pattern and label are the input's two lines. Every label matches "*", and a
// pattern without special characters matches exactly itself.
#include <cstdlib>

#include "bridge/command_grants.hpp"
#include "fuzz_input.hpp"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzz::text(data, size);
    const std::string_view pattern = fuzz::takeUntil(input, '\n');
    const std::string_view label = input;
    const bool matches = labelMatches(pattern, label);
    const bool plain = pattern.find_first_of("*?[\\") == std::string_view::npos &&
                       pattern.find('\0') == std::string_view::npos && label.find('\0') == std::string_view::npos;
    if (plain && matches != (pattern == label)) std::abort();
    if (label.find('\0') == std::string_view::npos && !labelMatches("*", label)) std::abort();
    return 0;
}
