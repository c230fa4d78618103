#include "bridge/invoke_key_check.hpp"

namespace morvane {
namespace {

// Looks at every byte whatever the earlier ones held, so the time taken says nothing about where a
// guess first went wrong.
bool sameBytes(std::string_view a, std::string_view b) {
    volatile unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

bool invokeKeyMatches(std::string_view sent, std::string_view expected) {
    // The length is no secret (every key has 20 characters); the content is.
    if (sent.size() != expected.size()) {
        sameBytes(expected, expected);
        return false;
    }
    return sameBytes(sent, expected);
}

}  // namespace morvane
