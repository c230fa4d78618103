/*
 * Tests the image command group through its command table. Each test builds the group over a
 * ResourceTable and runs commands as document "main". Decoding goes through "from_bytes" and then
 * "rgba"; the file test uses "from_path", "size" and "new". Each case then compares the pixels or
 * the start of the rejection text. The helpers write little-endian ICO directories and bitmap
 * headers, so each case can spell out its bytes inline.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bridge/groups/command_groups.hpp"

namespace morvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

class ImageGroupTest : public ::testing::Test {
protected:
    ResourceTable resources;
    // The group gets only the resource table, where decoded images are kept under rid numbers;
    // every other service is null or empty.
    CommandGroup group = makeImageGroup(GroupServices{nullptr, nullptr, &resources, nullptr, {}, "", {}});

    // Runs one command and hands back its result. An unknown name makes `at` throw
    // std::out_of_range, and a command may also throw. Both are turned into a rejection that
    // carries `what()`, so callers see one failure shape.
    CommandResult run(const char* command, CommandValue payload) {
        CommandCall call{command, std::move(payload), {}, {}, "main", "main", nullptr};
        try {
            return group.commands.at(command).run(call);
        } catch (const std::exception& e) {
            return CommandResult::reject(std::string(e.what()));
        }
    }

    // The pixels of the image decoded from `bytes`, or the error text.
    std::variant<Bytes, std::string> decode(const Bytes& bytes) {
        // A successful "from_bytes" resolves to the rid of the stored image. A rejection carries
        // its error as a JSON string, which becomes the string alternative returned here.
        auto made = run("from_bytes", ByteBuffer{bytes});
        if (!made.resolved) return std::get<nlohmann::json>(made.value).get<std::string>();
        std::uint32_t rid = std::get<nlohmann::json>(made.value);
        // The rid is passed back to "rgba", whose resolved value is a ByteBuffer of width * height
        // * 4 bytes.
        return std::get<ByteBuffer>(run("rgba", nlohmann::json{{"rid", rid}}).value).bytes;
    }
};

// A 2x1 PNG: a red pixel and a purple one.
const Bytes kPng = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
                    0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0xfc,
                    0xcf, 0xc0, 0xf0, 0xbf, 0x91, 0xa1, 0x9e, 0x01, 0x00, 0x10, 0x07, 0x03, 0x00, 0xc3, 0x87,
                    0xdd, 0x8b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// RGBA bytes, left to right: the red pixel, then the purple one (128, 0, 127), both opaque.
const Bytes kPngPixels = {255, 0, 0, 255, 128, 0, 127, 255};

// Appends the lowest `width` bytes of `value`, least significant first; e.g. 22 with width 4 gives
// 22, 0, 0, 0.
void putLe(Bytes& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An icon file holding one image of the given size.
Bytes icon(const Bytes& image, std::uint8_t width, std::uint8_t height) {
    // The ICO directory: reserved 0, type 1 and count 1. One 16-byte entry follows: width, height,
    // colour count 0, reserved 0, planes 1 and 32 bits. Its size and offset are appended next.
    Bytes out = {0, 0, 1, 0, 1, 0, width, height, 0, 0, 1, 0, 32, 0};
    putLe(out, static_cast<std::uint32_t>(image.size()), 4);
    // The image starts at offset 22 = 6 (directory) + 16 (entry), right after the entry.
    putLe(out, 22, 4);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

// A bitmap header for an icon image (its height counts the colour rows and the mask).
Bytes bitmapHeader(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t colours = 0) {
    Bytes out;
    putLe(out, 40, 4);
    putLe(out, static_cast<std::uint32_t>(width), 4);
    // The decoder halves this field, so the caller's height is doubled to cover the colour rows
    // plus the mask rows.
    putLe(out, static_cast<std::uint32_t>(height * 2), 4);
    putLe(out, 1, 2);
    putLe(out, bits, 2);
    putLe(out, 0, 4);  // uncompressed
    // Image size and the two resolutions, all left at zero.
    for (int i = 0; i < 3; ++i) putLe(out, 0, 4);
    // This lands at offset 32, where decodeIconBitmap reads the colour count; 0 there means a full
    // palette of 2^bits entries.
    putLe(out, colours, 4);
    putLe(out, 0, 4);
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Each 2-pixel mask row is padded to 4 bytes, and bit 7 - x marks pixel x. So 0x40 masks x = 1 and
// 0x80 masks x = 0; rows are stored bottom first.
const Bytes kMask2x2 = {0x40, 0, 0, 0, 0x80, 0, 0, 0};  // bottom row: 2nd pixel; top row: 1st pixel

TEST_F(ImageGroupTest, DecodesPngAndIconsHoldingPngOrBitmaps) {
    struct Case {
        const char* name;
        Bytes file;
        Bytes pixels;
    };
    // Take the 32-bit case. The stored bottom row 3,2,1,4, 7,6,5,8 reads as BGRA, giving RGBA
    // (1,2,3,4) and (5,6,7,8). The output lists the top row first, so 9..16 comes before 1..8. In
    // the 24-bit and 4-bit cases, the masked top-left and bottom-right pixels get alpha 0.
    const std::vector<Case> cases = {
        {"png", kPng, kPngPixels},
        {"icon holding a png", icon(kPng, 2, 1), kPngPixels},
        // 32 bits: BGRA rows, bottom row first, alpha from the pixels.
        {"icon bitmap 32",
         icon(concat({bitmapHeader(2, 2, 32), {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 16}, kMask2x2}), 2,
              2),
         {9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8}},
        // 24 bits: rows padded to 4 bytes, transparency from the mask.
        {"icon bitmap 24",
         icon(concat({bitmapHeader(2, 2, 24), {3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0}, kMask2x2}), 2, 2),
         {7, 8, 9, 0, 10, 11, 12, 255, 1, 2, 3, 255, 4, 5, 6, 0}},
        // 4 bits: two palette entries, high nibble first.
        {"icon bitmap 4",
         icon(concat(
                  {bitmapHeader(2, 2, 4, 2), {30, 20, 10, 0, 60, 50, 40, 0}, {0x01, 0, 0, 0, 0x10, 0, 0, 0}, kMask2x2}),
              2, 2),
         {40, 50, 60, 0, 10, 20, 30, 255, 10, 20, 30, 255, 40, 50, 60, 0}},
    };
    for (const auto& c : cases) {
        auto decoded = decode(c.file);
        // ASSERT stops at the first case that fails to decode and prints that case's name with the
        // decoder's error.
        ASSERT_TRUE(std::holds_alternative<Bytes>(decoded)) << c.name << ": " << std::get<std::string>(decoded);
        EXPECT_EQ(std::get<Bytes>(decoded), c.pixels) << c.name;
    }
}

TEST_F(ImageGroupTest, RefusesEverythingElseWithAClearError) {
    // A binary PNM header, which is neither PNG nor ICO, so it must get the format error.
    const std::string pnm16 = std::string("P6\n2 2\n256\n") + std::string(12, '\x7f');  // once read past its end
    const std::string jpeg = "\xFF\xD8\xFF\xC4";
    // The PNG signature survives, so this reaches the PNG decoder. Only the "cannot decode the
    // PNG: " prefix is checked, since the rest of the text comes from that decoder.
    Bytes truncatedPng(kPng.begin(), kPng.begin() + 40);
    // 100000 * 100000 = 10^10 pixels is far above the 2^26 limit. The 64 bytes after the header
    // are never needed.
    Bytes hugeBitmap = icon(concat({bitmapHeader(100000, 100000, 32), Bytes(64)}), 0, 0);
    // A 2x2 24-bit bitmap needs 8 + 8 colour bytes plus 4 + 4 mask bytes after its header, but
    // only 10 bytes follow.
    Bytes shortBitmap = icon(concat({bitmapHeader(2, 2, 24), Bytes(10)}), 2, 2);
    // The palette has one entry, yet the bottom row's byte 0x01 gives pixel 1 the index 1, which
    // is past that entry.
    Bytes outsidePalette =
        icon(concat({bitmapHeader(2, 2, 4, 1), {0, 0, 0, 0}, {0x01, 0, 0, 0, 0, 0, 0, 0}, kMask2x2}), 2, 2);
    // 62 bytes whose header asks for 2 x 16,515,073 pixels (found by fuzzing: 132 MB allocated and cleared).
    Bytes pngBomb = concat({Bytes(kPng.begin(), kPng.begin() + 60), {0x60, 0x82}});
    pngBomb[21] = 0xfc;
    Bytes beyondFile = icon(kPng, 2, 1);
    // Byte 18 is the low byte of the offset field that icon() writes at 6 + 12. Setting it makes
    // the offset 255.
    beyondFile[18] = 0xFF;  // offset of the image far past the end
    // Each expected text is matched as a prefix. {0,0,1,0,0,0} is a directory with a count of 0.
    // The seven-byte file claims one entry but ends before its 16 bytes. The last case is a
    // well-formed header with 16 bits per pixel.
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {{}, "the image is empty"},
        {{pnm16.begin(), pnm16.end()}, "unsupported image format: only PNG and ICO images are read"},
        {{jpeg.begin(), jpeg.end()}, "unsupported image format: only PNG and ICO images are read"},
        {{'G', 'I', 'F', '8', '9', 'a'}, "unsupported image format: only PNG and ICO images are read"},
        {truncatedPng, "cannot decode the PNG: "},
        {pngBomb, "cannot decode the PNG: the header claims more pixels than the file holds"},
        {{0, 0, 1, 0, 0, 0}, "the icon holds no image"},
        {{0, 0, 1, 0, 1, 0, 16}, "the icon is truncated"},
        {beyondFile, "the icon's image lies outside the file"},
        {hugeBitmap, "the image is too large"},
        {shortBitmap, "the icon's bitmap is truncated"},
        {outsidePalette, "the icon's bitmap uses a colour outside its palette"},
        {icon(concat({bitmapHeader(2, 2, 16), Bytes(64)}), 2, 2),
         "unsupported icon bitmap: only uncompressed 1, 4, 8, 24 and 32 bits per pixel are read"},
    };
    for (const auto& [bytes, error] : cases) {
        auto decoded = decode(bytes);
        // Every case must fail, and the expected text is printed if one decodes instead.
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << error;
        EXPECT_TRUE(std::get<std::string>(decoded).starts_with(error)) << std::get<std::string>(decoded);
    }
}

TEST_F(ImageGroupTest, ReadsFilesAndRefusesTooLargeImages) {
    // The file is written, read back through "from_path", and removed before any assertion, so a
    // failing assert does not leave it behind.
    auto file = std::filesystem::temp_directory_path() / "morvane-image-test.png";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(kPng.data()), kPng.size());
    auto fromPath = run("from_path", nlohmann::json{{"path", file.string()}});
    std::filesystem::remove(file);
    ASSERT_TRUE(fromPath.resolved);
    std::uint32_t rid = std::get<nlohmann::json>(fromPath.value);
    EXPECT_EQ(std::get<nlohmann::json>(run("size", nlohmann::json{{"rid", rid}}).value),
              (nlohmann::json{{"width", 2}, {"height", 1}}));
    // A path that cannot be read rejects the call instead of throwing out of the test.
    EXPECT_FALSE(run("from_path", nlohmann::json{{"path", "/nonexistent/x.png"}}).resolved);
    // A 100000 x 100000 image asked for through "new" gets the same size message as a decoded one.
    auto huge = run("new", nlohmann::json{{"width", 100000u}, {"height", 100000u}, {"rgba", nlohmann::json::array()}});
    EXPECT_EQ(std::get<nlohmann::json>(huge.value), "the image is too large");
}

}  // namespace
}  // namespace morvane
