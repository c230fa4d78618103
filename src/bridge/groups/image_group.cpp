#include <stb/stb_image.h>

#include <limits>

#include "bridge/groups/command_groups.hpp"

namespace morvane {
namespace {

// An image the page made or decoded: straight RGBA pixels.
struct PageImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// Big enough for any real picture, small enough that a hostile header cannot ask for gigabytes.
constexpr std::uint64_t kMaxPixels = 1ull << 26;

std::shared_ptr<const PageImage> decode(stbi_uc* pixels, int width, int height) {
    if (pixels == nullptr) throw std::invalid_argument(std::string("cannot decode the image: ") + stbi_failure_reason());
    auto image = std::make_shared<PageImage>();
    image->width = static_cast<std::uint32_t>(width);
    image->height = static_cast<std::uint32_t>(height);
    image->rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

void checkDimensions(int width, int height) {
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels)
        throw std::invalid_argument("the image is too large");
}

std::vector<std::uint8_t> bytesArgument(const CommandCall& call, const char* name) {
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
        if (static_cast<std::uint64_t>(image->width) * image->height > kMaxPixels)
            throw std::invalid_argument("the image is too large");
        image->rgba = payloadField<std::vector<std::uint8_t>>(call, "rgba");
        if (image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4)
            throw std::invalid_argument("rgba must hold width * height * 4 bytes");
        return CommandResult::resolve(nlohmann::json(resources->add<PageImage>(call.document, image, image->rgba.size())));
    }, kWorker};

    group.commands["from_bytes"] = {[resources](CommandCall& call) {
        std::vector<std::uint8_t> bytes = bytesArgument(call, "bytes");
        if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw std::invalid_argument("the image is too large");
        int width = 0, height = 0, channels = 0;
        if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
            throw std::invalid_argument(std::string("cannot decode the image: ") + stbi_failure_reason());
        checkDimensions(width, height);
        auto image = decode(stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
                            width, height);
        return CommandResult::resolve(nlohmann::json(resources->add<PageImage>(call.document, image, image->rgba.size())));
    }, kWorker};

    group.commands["from_path"] = {[resources](CommandCall& call) {
        std::string path = payloadField<std::string>(call, "path");
        int width = 0, height = 0, channels = 0;
        if (!stbi_info(path.c_str(), &width, &height, &channels))
            throw std::invalid_argument("cannot decode the image at " + path + ": " + stbi_failure_reason());
        checkDimensions(width, height);
        auto image = decode(stbi_load(path.c_str(), &width, &height, &channels, 4), width, height);
        return CommandResult::resolve(nlohmann::json(resources->add<PageImage>(call.document, image, image->rgba.size())));
    }, kWorker};

    group.commands["rgba"] = {[resources](CommandCall& call) {
        auto image = resources->get<PageImage>(call.document, payloadField<std::uint32_t>(call, "rid"));
        return CommandResult::resolve(ByteBuffer{image->rgba});
    }};
    group.commands["size"] = {[resources](CommandCall& call) {
        auto image = resources->get<PageImage>(call.document, payloadField<std::uint32_t>(call, "rid"));
        return CommandResult::resolve(sizeOf(*image));
    }};
    return group;
}

}  // namespace morvane
