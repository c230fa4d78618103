#pragma once
#include <cstdint>
#include <span>

namespace morvane {

// Straight (not premultiplied) RGBA pixels, rows top to bottom.
struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::span<const std::uint8_t> pixels;  // width * height * 4 bytes
};

// The window icon, decoded from icons/icon.ico when the executable is built.
const RgbaImage& defaultWindowIcon();

}  // namespace morvane
