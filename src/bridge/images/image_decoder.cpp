#include "bridge/images/image_decoder.hpp"

#include <algorithm>
#include <array>

#include "bridge/images/icon_bitmap.hpp"

namespace morvane {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 4> kIconSignature{0, 0, 1, 0};  // reserved 0, type 1 (icon)
constexpr std::size_t kIconHeaderSize = 6;
constexpr std::size_t kIconEntrySize = 16;

bool startsWith(Bytes bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Deflate packs at most 1032 bytes into one, and a PNG row of 1-bit pixels grows 32-fold as RGBA:
// a header asking for more pixels than the file could hold is refused before anything is allocated.
constexpr std::uint64_t kMaxPngExpansion = 1032 * 32;
constexpr std::size_t kPngSizeAt = 16;  // width and height, big-endian, in the header chunk that comes first

bool pngSizeFitsFile(Bytes png) {
    if (png.size() < kPngSizeAt + 8) return true;  // too short to decode; the decoder says so
    auto readBe = [&](std::size_t at) {
        return std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 | std::uint32_t{png[at + 2]} << 8 |
               png[at + 3];
    };
    const std::uint64_t width = readBe(kPngSizeAt), height = readBe(kPngSizeAt + 4);
    return width * height <= png.size() * kMaxPngExpansion / 4;
}

ImageDecoding decodePngChecked(Bytes png) {
    if (!pngSizeFitsFile(png))
        return std::string("cannot decode the PNG: the header claims more pixels than the file holds");
    return decodePng(png);
}

std::uint32_t readLe(Bytes bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// The icon's largest image (the first of equal ones); a size byte of 0 means 256.
ImageDecoding decodeIcon(Bytes file) {
    if (file.size() < kIconHeaderSize) return std::string("the icon is truncated");
    const std::size_t count = readLe(file, 4, 2);
    if (count == 0) return std::string("the icon holds no image");
    if (file.size() < kIconHeaderSize + count * kIconEntrySize) return std::string("the icon is truncated");

    std::size_t best = 0;
    std::uint32_t bestArea = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kIconHeaderSize + i * kIconEntrySize;
        const std::uint32_t width = file[entry] == 0 ? 256 : file[entry];
        const std::uint32_t height = file[entry + 1] == 0 ? 256 : file[entry + 1];
        if (width * height > bestArea) {
            best = i;
            bestArea = width * height;
        }
    }
    const std::size_t entry = kIconHeaderSize + best * kIconEntrySize;
    const std::uint64_t size = readLe(file, entry + 8, 4), offset = readLe(file, entry + 12, 4);
    if (size == 0 || offset + size > file.size()) return std::string("the icon's image lies outside the file");

    const Bytes image = file.subspan(offset, size);
    if (startsWith(image, kPngSignature)) return decodePngChecked(image);
    return decodeIconBitmap(image);
}

}  // namespace

ImageDecoding decodeImage(Bytes bytes) {
    if (bytes.empty()) return std::string("the image is empty");
    if (startsWith(bytes, kPngSignature)) return decodePngChecked(bytes);
    if (startsWith(bytes, kIconSignature)) return decodeIcon(bytes);
    return std::string("unsupported image format: only PNG and ICO images are read");
}

}  // namespace morvane
