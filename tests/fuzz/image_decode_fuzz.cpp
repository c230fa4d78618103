// The image commands' decoding: PNG and icon files, whatever bytes a page sends.
#include <cstdlib>

#include "bridge/images/image_decoder.hpp"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ImageDecoding decoding = decodeImage({data, size});
    if (const auto* image = std::get_if<DecodedImage>(&decoding)) {
        if (image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4) std::abort();
        // Read every pixel, as the page can.
        volatile std::uint8_t sum = 0;
        for (std::uint8_t byte : image->rgba) sum = sum + byte;
    }
    return 0;
}
