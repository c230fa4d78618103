#pragma once
// The image files the image commands read: PNG, and icon files (ICO) holding PNG or bitmap images.
#include "bridge/images/decoded_image.hpp"

namespace morvane {

// Anything else, and empty input, is refused with a message; an icon gives its largest image.
ImageDecoding decodeImage(std::span<const std::uint8_t> bytes);

}  // namespace morvane
