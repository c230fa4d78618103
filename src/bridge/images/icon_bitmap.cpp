/*
 * Decodes the bitmap form of an icon image into top-down, straight RGBA. That form is a DIB
 * header, an optional palette, colour rows, then a 1-bit mask. The header, dimensions, depth,
 * pixel limit and layout bounds are all checked before any pixels are allocated. The stored rows
 * are then walked bottom-up, reading each pixel from the palette or as direct BGR(A). Alpha comes
 * from the pixel at 32 bits and from the mask otherwise.
 */
#include "bridge/images/icon_bitmap.hpp"

#include <cstdint>

namespace morvane {
namespace {

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;

std::uint32_t readLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Reads little-endian. The top byte is cast first, so shifting it into bit 31 happens on an
    // unsigned value, not on an int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Bytes per row, rows being padded to 32 bits.
std::uint64_t rowStride(std::uint64_t width, std::uint64_t bitsPerPixel) {
    // For example, width 2 at 24 bits gives (48 + 31) / 32 * 4 = 8 bytes, and the 1-bit mask gives
    // (2 + 31) / 32 * 4 = 4.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

}  // namespace

ImageDecoding decodeIconBitmap(std::span<const std::uint8_t> dib) {
    // Forty bytes are needed before any field can be read, the colour count being the last at
    // offset 32.
    if (dib.size() < kInfoHeaderSize) return std::string("the icon's bitmap is truncated");
    const std::uint32_t headerSize = readLe32(dib, 0);
    const auto width = static_cast<std::int32_t>(readLe32(dib, 4));
    const auto doubledHeight = static_cast<std::int32_t>(readLe32(dib, 8));
    const std::uint32_t bitsPerPixel = dib[14] | dib[15] << 8;
    const std::uint32_t compression = readLe32(dib, 16);
    const std::uint32_t coloursUsed = readLe32(dib, 32);

    // The palette starts right after the header, so a header larger than the data cannot be
    // followed.
    if (headerSize < kInfoHeaderSize || headerSize > dib.size())
        return std::string("the icon's bitmap header is invalid");
    // The fields are signed, so top-down (negative) heights are refused. The height must also be
    // even, since it counts colour rows and mask rows alike.
    if (width <= 0 || doubledHeight <= 0 || doubledHeight % 2 != 0)
        return std::string("the icon's bitmap has invalid dimensions");
    const bool paletted = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
    if (compression != kUncompressed || (!paletted && bitsPerPixel != 24 && bitsPerPixel != 32))
        return std::string("unsupported icon bitmap: only uncompressed 1, 4, 8, 24 and 32 bits per pixel are read");
    const std::uint32_t height = static_cast<std::uint32_t>(doubledHeight) / 2;
    // Both values stay below 2^31, so their product fits in 64 bits; e.g. 100000 x 100000 = 10^10
    // exceeds 2^26.
    if (!withinPixelLimit(static_cast<std::uint32_t>(width), height)) return std::string(kImageTooLarge);

    // A colour count of 0 means 2^bits entries; 24- and 32-bit bitmaps have no palette.
    const std::uint64_t paletteSize = !paletted ? 0 : coloursUsed != 0 ? coloursUsed : 1u << bitsPerPixel;
    // The count read from the header can be anything, so it is capped at the 256 entries that 8
    // bits can index.
    if (paletteSize > 256) return std::string("the icon's bitmap header is invalid");
    const std::uint64_t colourStride = rowStride(width, bitsPerPixel), maskStride = rowStride(width, 1);
    const std::uint64_t paletteAt = headerSize, colourAt = paletteAt + paletteSize * 4;
    // Palette entries take 4 bytes each (blue, green, red, unused). For example, a 4-bit 2x2 image
    // with 2 colours puts its colour rows at 48 and its mask at 56.
    const std::uint64_t maskAt = colourAt + colourStride * height;
    // 32-bit images may leave the mask out; every other depth needs it for transparency.
    const bool hasMask = maskAt + maskStride * height <= dib.size();
    // A 32-bit image may stop right after its colour rows. Every other depth must hold the whole
    // mask.
    if (maskAt > dib.size() || (!hasMask && bitsPerPixel != 32)) return std::string("the icon's bitmap is truncated");

    DecodedImage image{static_cast<std::uint32_t>(width), height,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (std::uint32_t y = 0; y < height; ++y) {
        // Rows are stored bottom first, so output row y reads stored row height - 1 - y.
        const std::size_t row = colourAt + (height - 1 - y) * colourStride;
        const std::size_t maskRow = maskAt + (height - 1 - y) * maskStride;
        for (std::uint32_t x = 0; x < image.width; ++x) {
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            const std::uint8_t* bgr;
            if (paletted) {
                const std::size_t bit = static_cast<std::size_t>(x) * bitsPerPixel;
                // Pixels fill each byte from its high bits: at 4 bits, x = 0 shifts by 4 and x = 1
                // by 0; at 1 bit, pixel x shifts by 7 - x.
                const unsigned shift = 8 - bitsPerPixel - bit % 8;
                const std::uint32_t index = (dib[row + bit / 8] >> shift) & ((1u << bitsPerPixel) - 1);
                // The bit field can hold up to 2^bits - 1, so a smaller colour count can be
                // exceeded. Decoding stops at the first such pixel.
                if (index >= paletteSize) return std::string("the icon's bitmap uses a colour outside its palette");
                bgr = &dib[paletteAt + index * 4];
            } else {
                // Direct pixels take 3 or 4 bytes, in blue-green-red order with alpha fourth at 32
                // bits.
                bgr = &dib[row + static_cast<std::size_t>(x) * (bitsPerPixel / 8)];
            }
            out[0] = bgr[2], out[1] = bgr[1], out[2] = bgr[0];
            const bool masked = hasMask && (dib[maskRow + x / 8] >> (7 - x % 8) & 1);
            // At 32 bits the mask is ignored. Below that, a set mask bit makes the pixel fully
            // transparent and a clear one makes it opaque.
            out[3] = bitsPerPixel == 32 ? bgr[3] : masked ? 0 : 255;
        }
    }
    return image;
}

}  // namespace morvane
