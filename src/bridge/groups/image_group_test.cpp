#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bridge/groups/command_groups.hpp"

namespace morvane {
namespace {

class ImageGroupTest : public ::testing::Test {
protected:
    ResourceTable resources;
    CommandGroup group = makeImageGroup(GroupServices{nullptr, nullptr, &resources, nullptr, {}, "", {}});

    CommandResult run(const char* command, CommandValue payload) {
        CommandCall call{command, std::move(payload), {}, {}, "main", "main", nullptr};
        try {
            return group.commands.at(command).run(call);
        } catch (const std::exception& e) {
            return CommandResult::reject(std::string(e.what()));
        }
    }
};

// A 2x1 binary PPM: one red and one blue pixel.
const std::string kPpm = std::string("P6\n2 1\n255\n") + std::string("\xff\x00\x00\x00\x00\xff", 6);

TEST_F(ImageGroupTest, DecodesBytesAndFilesIntoResources) {
    auto fromBytes = run("from_bytes", ByteBuffer{{kPpm.begin(), kPpm.end()}});
    ASSERT_TRUE(fromBytes.resolved) << std::get<nlohmann::json>(fromBytes.value);
    std::uint32_t rid = std::get<nlohmann::json>(fromBytes.value);
    EXPECT_EQ(std::get<nlohmann::json>(run("size", nlohmann::json{{"rid", rid}}).value),
              (nlohmann::json{{"width", 2}, {"height", 1}}));
    EXPECT_EQ(std::get<ByteBuffer>(run("rgba", nlohmann::json{{"rid", rid}}).value),
              (ByteBuffer{{255, 0, 0, 255, 0, 0, 255, 255}}));

    auto file = std::filesystem::temp_directory_path() / "morvane-image-test.ppm";
    std::ofstream(file, std::ios::binary) << kPpm;
    auto fromPath = run("from_path", nlohmann::json{{"path", file.string()}});
    std::filesystem::remove(file);
    ASSERT_TRUE(fromPath.resolved);
    EXPECT_NE(std::get<nlohmann::json>(fromPath.value), rid);
}

TEST_F(ImageGroupTest, RefusesWhatItCannotDecode) {
    auto garbage = run("from_bytes", ByteBuffer{{1, 2, 3}});
    EXPECT_FALSE(garbage.resolved);
    EXPECT_TRUE(std::get<nlohmann::json>(garbage.value).get<std::string>().starts_with("cannot decode the image"));
    // A header that claims far more pixels than any real picture has.
    std::string huge = "P6\n100000 100000\n255\n";
    auto bomb = run("from_bytes", ByteBuffer{{huge.begin(), huge.end()}});
    EXPECT_EQ(std::get<nlohmann::json>(bomb.value), "the image is too large");
    EXPECT_FALSE(run("from_path", nlohmann::json{{"path", "/nonexistent/x.png"}}).resolved);
}

}  // namespace
}  // namespace morvane
