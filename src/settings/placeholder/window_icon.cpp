/*
 * Provides the default window icon, a one-pixel RGBA image built once on first use.
 */
#include "lib/rgba_image.hpp"
#include <array>
namespace morvane {
namespace { constexpr std::array<std::uint8_t, 4> kPixel{0x25, 0x63, 0xeb, 0xff}; }
const RgbaImage& defaultWindowIcon() { static const RgbaImage icon{1, 1, kPixel}; return icon; }
}  // namespace morvane
