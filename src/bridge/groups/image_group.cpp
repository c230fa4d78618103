/*
 * Provides the image commands. new, from_bytes and from_path build an RGBA image on a worker
 * thread and file it in the resource table under the calling document, answering with its resource
 * id. rgba and size read an image back by that id on the main thread. Each stored image is charged
 * its RGBA byte count, and argument, decoding and table errors are thrown and so become
 * rejections.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bridge/groups/command_groups.hpp"
#include "bridge/images/image_decoder.hpp"

namespace morvane {
namespace {

// An image the page made or decoded: straight RGBA pixels.
using PageImage = DecodedImage;

// A decoder result that holds a string is an error message and is thrown; otherwise the image is
// moved into shared ownership.
std::shared_ptr<const PageImage> decoded(ImageDecoding decoding) {
    if (auto* error = std::get_if<std::string>(&decoding)) throw std::invalid_argument(*error);
    return std::make_shared<PageImage>(std::move(std::get<DecodedImage>(decoding)));
}

// Image files are read whole, so only regular files of a sane size (not "/dev/zero").
constexpr std::uintmax_t kMaxImageFileBytes = 256u << 20;

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::error_code error;
    // The error_code overloads are used, so a missing path fails is_regular_file and gives the
    // read error instead of a filesystem exception.
    if (!std::filesystem::is_regular_file(path, error)) throw std::invalid_argument("cannot read the image at " + path);
    if (std::filesystem::file_size(path, error) > kMaxImageFileBytes)
        throw std::invalid_argument(std::string(kImageTooLarge));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read the image at " + path);
    // The whole file is read into a byte vector only after the type and size checks.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> bytesArgument(const CommandCall& call, const char* name) {
    // A raw byte payload is used whole as the bytes. A JSON payload must carry an array under the
    // given name, with every element from 0 to 255.
    if (const auto* bytes = std::get_if<ByteBuffer>(&call.payload)) return bytes->bytes;
    return payloadField<std::vector<std::uint8_t>>(call, name);
}

nlohmann::json sizeOf(const PageImage& image) { return {{"width", image.width}, {"height", image.height}}; }

}  // namespace

CommandGroup makeImageGroup(const GroupServices& services) {
    CommandGroup group{"image", {}, {}};
    ResourceTable* resources = services.resources;
    constexpr auto kWorker = CommandEntry::Thread::Worker;

    group.commands["new"] = {[resources](CommandCall& call) {
                                 auto image = std::make_shared<PageImage>();
                                 image->width = payloadField<std::uint32_t>(call, "width");
                                 image->height = payloadField<std::uint32_t>(call, "height");
                                 // The pixel limit is checked before the rgba array is converted,
                                 // so an oversized image fails before its pixels are read.
                                 if (!withinPixelLimit(image->width, image->height))
                                     throw std::invalid_argument(std::string(kImageTooLarge));
                                 image->rgba = payloadField<std::vector<std::uint8_t>>(call, "rgba");
                                 // The product is taken in std::size_t rather than 32-bit
                                 // arithmetic. For example, a 2 by 3 image needs 2 * 3 * 4 = 24
                                 // bytes.
                                 if (image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4)
                                     throw std::invalid_argument("rgba must hold width * height * 4 bytes");
                                 // add throws when the calling document is gone or the table's
                                 // byte cap would be exceeded, and the dispatcher turns that into
                                 // a rejection.
                                 return CommandResult::resolve(nlohmann::json(
                                     resources->add<PageImage>(call.document, image, image->rgba.size())));
                             },
                             kWorker};

    group.commands["from_bytes"] = {[resources](CommandCall& call) {
                                        auto image = decoded(decodeImage(bytesArgument(call, "bytes")));
                                        return CommandResult::resolve(nlohmann::json(
                                            resources->add<PageImage>(call.document, image, image->rgba.size())));
                                    },
                                    kWorker};

    group.commands["from_path"] = {
        [resources](CommandCall& call) {
            // The file is read and decoded on the worker, using the path exactly as the page gave
            // it.
            auto image = decoded(decodeImage(readFile(payloadField<std::string>(call, "path"))));
            return CommandResult::resolve(
                nlohmann::json(resources->add<PageImage>(call.document, image, image->rgba.size())));
        },
        kWorker};

    group.commands["rgba"] = {[resources](CommandCall& call) {
        // The lookup uses the caller's document, so an id from another document fails as invalid.
        auto image = resources->get<PageImage>(call.document, payloadField<std::uint32_t>(call, "rid"));
        // The pixels are copied into a byte result, and the stored image stays in the table.
        return CommandResult::resolve(ByteBuffer{image->rgba});
    }};
    group.commands["size"] = {[resources](CommandCall& call) {
        auto image = resources->get<PageImage>(call.document, payloadField<std::uint32_t>(call, "rid"));
        // Answers with an object holding the width and height as numbers.
        return CommandResult::resolve(sizeOf(*image));
    }};
    return group;
}

}  // namespace morvane
