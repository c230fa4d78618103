/*
 * Exercises prepareWebExtensionFolder against a fresh per-process folder under the system
 * temporary directory. One test checks that a prepared folder is private, holds only the embedded
 * module with its exact bytes, and is restored after tampering. The other checks that the folder
 * is refused when it is opened to others, when a symlink stands in its place, and when the base is
 * empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "window/gtk/web_extension/host_extension_folder.hpp"

namespace fs = std::filesystem;
using morvane::gtk::embeddedWebExtension;
using morvane::gtk::prepareWebExtensionFolder;

namespace {

class ExtensionFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps concurrent runs apart, and anything left from an
        // earlier run is removed first.
        base_ = fs::temp_directory_path() / ("morvane-extension-test-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_);
    }
    void TearDown() override { fs::remove_all(base_); }

    // why_ is set on failure paths, so it is streamed into the assertion messages.
    std::optional<std::string> prepare() { return prepareWebExtensionFolder(base_.string(), why_); }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::vector<std::string> names(const fs::path& folder) {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path base_;
    std::string why_;
};

TEST_F(ExtensionFolder, WritesOnlyTheEmbeddedModuleIntoAPrivateFolderAndRepairsIt) {
    // Guards against an empty or truncated embedded blob before any contents are compared.
    ASSERT_GT(embeddedWebExtension().size(), 1000u);
    auto folder = prepare();
    ASSERT_TRUE(folder) << why_;
    // Masking with perms::all compares only the permission bits, and 0700 is expected.
    EXPECT_EQ(fs::status(*folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(names(*folder), std::vector<std::string>{"morvane-invoke.so"});
    const fs::path module = fs::path(*folder) / "morvane-invoke.so";
    EXPECT_EQ(read(module), embeddedWebExtension());

    // Another module dropped in, and ours altered: the next start puts things right.
    std::ofstream(fs::path(*folder) / "other.so") << "not ours";
    // The module is written with mode 0500, so write permission is added before appending.
    fs::permissions(module, fs::perms::owner_write, fs::perm_options::add);
    std::ofstream(module, std::ios::binary | std::ios::app) << "tail";
    // The same path is expected back, since the folder name depends only on the digest of the
    // embedded bytes.
    EXPECT_EQ(prepare(), folder) << why_;
    EXPECT_EQ(names(*folder), std::vector<std::string>{"morvane-invoke.so"});
    EXPECT_EQ(read(module), embeddedWebExtension());
}

TEST_F(ExtensionFolder, RefusesAFolderOthersCanReachOrThatIsNotAFolder) {
    auto folder = prepare();
    ASSERT_TRUE(folder) << why_;
    ::chmod(folder->c_str(), 0755);
    EXPECT_FALSE(prepare());
    EXPECT_NE(why_.find("open to other users"), std::string::npos) << why_;

    // The same name as a link to a private folder elsewhere.
    fs::path elsewhere = base_ / "elsewhere";
    // The new folder copies base_'s attributes, then is narrowed to owner-only, so the link target
    // would itself pass the check.
    fs::create_directory(elsewhere, base_);
    fs::permissions(elsewhere, fs::perms::owner_all, fs::perm_options::replace);
    fs::remove_all(*folder);
    // The check uses lstat, which sees the link rather than its target, so it reports "is not a
    // folder".
    fs::create_directory_symlink(elsewhere, *folder);
    EXPECT_FALSE(prepare());
    EXPECT_NE(why_.find("is not a folder"), std::string::npos) << why_;

    // An empty base is refused before any filesystem work is done.
    EXPECT_FALSE(prepareWebExtensionFolder("", why_));
}

}  // namespace
