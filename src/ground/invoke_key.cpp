/*
 * Encodes bytes as Z85 text, reading each 4 bytes big-endian as one 32-bit number and writing it
 * as five base-85 digits, and builds invoke keys from 16 random bytes encoded that way.
 */
#include "ground/invoke_key.hpp"

#include <array>
#include <stdexcept>

namespace morvane {

namespace {

constexpr char kZ85Alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
// Each digit indexes this table, so it must hold exactly 85 characters; the terminating NUL is not
// counted.
static_assert(sizeof kZ85Alphabet - 1 == 85);

}  // namespace

std::string z85Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 4 != 0) throw std::invalid_argument("Z85 encodes whole groups of 4 bytes");
    std::string text;
    // Five characters for every four bytes, so 16 bytes give 20.
    text.reserve(bytes.size() / 4 * 5);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t value = (std::uint32_t{bytes[i]} << 24) | (std::uint32_t{bytes[i + 1]} << 16) |
                              (std::uint32_t{bytes[i + 2]} << 8) | std::uint32_t{bytes[i + 3]};
        char group[5];
        // Digits are filled from the last position back, so the most significant comes first; 85^5
        // = 4437053125 exceeds 2^32, so five digits hold any group.
        for (int digit = 4; digit >= 0; --digit) {
            group[digit] = kZ85Alphabet[value % 85];
            value /= 85;
        }
        text.append(group, 5);
    }
    return text;
}

std::string makeInvokeKey(const RandomSource& random) {
    std::array<std::uint8_t, 16> bytes;
    random(bytes);
    return z85Encode(bytes);
}

}  // namespace morvane
