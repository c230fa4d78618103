#pragma once
// The bitmap form of an icon image: a device-independent bitmap header, optional palette, the colour
// rows and a 1-bit transparency mask, both bottom-up, with a header height that counts both.
#include "bridge/images/decoded_image.hpp"

namespace morvane {

// Reads 1, 4, 8, 24 and 32 bits per pixel, uncompressed; 32-bit rows carry their own alpha.
ImageDecoding decodeIconBitmap(std::span<const std::uint8_t> dib);

}  // namespace morvane
