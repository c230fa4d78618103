#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace morvane {

// Z85 (ZeroMQ RFC 32); throws std::invalid_argument unless the length is a multiple of 4.
std::string z85Encode(std::span<const std::uint8_t> bytes);

// 16 bytes from the operating system's cryptographic random generator, Z85-encoded (20 characters).
// Throws std::runtime_error if the generator cannot be read.
std::string makeInvokeKey();

}  // namespace morvane
