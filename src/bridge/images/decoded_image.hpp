#pragma once
// Pixels decoded from image files a page or a path handed to the host.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace morvane {

// Straight (not premultiplied) RGBA, rows top to bottom.
struct DecodedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// The image, or why it cannot be read.
using ImageDecoding = std::variant<DecodedImage, std::string>;

// Big enough for any real picture, small enough that a hostile header cannot ask for gigabytes.
inline constexpr std::uint64_t kMaxImagePixels = 1ull << 26;

inline bool withinPixelLimit(std::uint64_t width, std::uint64_t height) { return width * height <= kMaxImagePixels; }

inline constexpr std::string_view kImageTooLarge = "the image is too large";

// A PNG file to pixels; `png` is never empty and starts with the PNG signature. Each platform build
// supplies one implementation of this function.
ImageDecoding decodePng(std::span<const std::uint8_t> png);

}  // namespace morvane
