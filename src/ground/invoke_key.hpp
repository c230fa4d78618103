#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace morvane {

// Z85 (ZeroMQ RFC 32); throws std::invalid_argument unless the length is a multiple of 4.
std::string z85Encode(std::span<const std::uint8_t> bytes);

// Fills its argument with bytes from a cryptographic random generator, or throws.
using RandomSource = std::function<void(std::span<std::uint8_t>)>;

// 16 bytes from the random source, Z85-encoded (20 characters).
std::string makeInvokeKey(const RandomSource& random);

}  // namespace morvane
