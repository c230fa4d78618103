// PNG decoding for builds without libspng: stb_image built with its PNG reader alone.
#include <stb/stb_image.h>

#include <cstring>
#include <limits>
#include <memory>

#include "bridge/images/decoded_image.hpp"

namespace morvane {

ImageDecoding decodePng(std::span<const std::uint8_t> png) {
    // stb takes its length as an int, so a buffer longer than the largest int is refused rather
    // than cut short by the cast below.
    if (png.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::string(kImageTooLarge);
    const auto* bytes = reinterpret_cast<const stbi_uc*>(png.data());
    const int length = static_cast<int>(png.size());
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so the dimensions are checked against the pixel limit before stb
    // allocates the whole image.
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels))
        return std::string("cannot decode the PNG: ") + stbi_failure_reason();
    if (width <= 0 || height <= 0 ||
        !withinPixelLimit(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)))
        return std::string(kImageTooLarge);
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) return std::string("cannot decode the PNG: ") + stbi_failure_reason();
    DecodedImage image{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {}};
    // The pixels are copied into the result, and the unique_ptr then frees stb's buffer.
    image.rgba.assign(pixels.get(), pixels.get() + std::size_t(width) * height * 4);
    return image;
}

}  // namespace morvane
