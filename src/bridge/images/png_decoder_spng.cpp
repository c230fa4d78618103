/*
 * Decodes a PNG held in memory into 8-bit RGBA with libspng. A context is made and given chunk
 * limits and the buffer, then the header is read and checked against the pixel limit, and only
 * after that is the output buffer sized and filled. Every libspng error code becomes a message
 * with the same prefix.
 */
#include <spng.h>

#include <memory>

#include "bridge/images/decoded_image.hpp"

namespace morvane {
namespace {

// Text chunks and the like are not needed; cap them so a file cannot make the decoder hoard memory.
constexpr std::size_t kChunkLimit = 1 << 20;
constexpr std::size_t kChunkCacheLimit = 4 << 20;

std::string failure(int error) { return std::string("cannot decode the PNG: ") + spng_strerror(error); }

}  // namespace

ImageDecoding decodePng(std::span<const std::uint8_t> png) {
    // The deleter frees the context on every return path, including each early failure below.
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(0), spng_ctx_free);
    if (!context) return failure(SPNG_EMEM);
    spng_ctx* ctx = context.get();
    if (int error = spng_set_chunk_limits(ctx, kChunkLimit, kChunkCacheLimit)) return failure(error);
    if (int error = spng_set_png_buffer(ctx, png.data(), png.size())) return failure(error);

    spng_ihdr header{};
    if (int error = spng_get_ihdr(ctx, &header)) return failure(error);
    // The dimensions are checked before any pixel memory is asked for, so an oversized header
    // costs nothing.
    if (!withinPixelLimit(header.width, header.height)) return std::string(kImageTooLarge);

    std::size_t size = 0;
    if (int error = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size)) return failure(error);
    DecodedImage image{header.width, header.height, std::vector<std::uint8_t>(size)};
    // SPNG_DECODE_TRNS applies a tRNS chunk, so palette or key-colour transparency ends up in the
    // alpha bytes.
    if (int error = spng_decode_image(ctx, image.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        return failure(error);
    return image;
}

}  // namespace morvane
