/*
 * Checks the path rules and appFolder on the platform the tests run on. Each test takes the
 * Windows or the POSIX branch by kSeparator and returns or skips for the other. The folder tests
 * pass a fixed EnvironmentReader, so results depend on the given variables and not on the process
 * environment.
 */
#include "bridge/groups/path_rules.hpp"

#include <gtest/gtest.h>

#include "window/user_folders.hpp"

namespace morvane {
namespace {

// The rules differ by platform: "/" on POSIX systems, "\\" and drive letters on Windows.
TEST(PathRules, FollowThePlatformsRules) {
    // Only one branch runs per build, since the separator is fixed at compile time.
    if (paths::kSeparator == '\\') {
        EXPECT_EQ(paths::kDelimiter, ';');
        EXPECT_EQ(paths::basename("C:\\a\\b\\c.txt\\"), "c.txt");
        // '/' is also a separator on Windows, and the suffix is stripped as on POSIX.
        EXPECT_EQ(paths::basename("C:/a/c.txt", ".txt"), "c");
        EXPECT_THROW(paths::basename("C:\\"), std::invalid_argument);
        EXPECT_EQ(paths::dirname("C:\\a\\b\\"), "C:\\a");
        EXPECT_EQ(paths::dirname("C:\\a"), "C:\\");
        EXPECT_THROW(paths::dirname("C:\\"), std::invalid_argument);
        EXPECT_THROW(paths::dirname("a"), std::invalid_argument);
        EXPECT_EQ(paths::extname("C:\\a\\b.tar.gz"), "gz");
        EXPECT_TRUE(paths::isAbsolute("C:\\a"));
        EXPECT_FALSE(paths::isAbsolute("/a"));  // rooted, but on no drive
        EXPECT_EQ(paths::normalize("C:\\a\\.\\b\\..\\c\\\\"), "C:\\a\\c");
        EXPECT_EQ(paths::normalize("a/b"), "a\\b");
        EXPECT_EQ(paths::normalize("..\\a\\.."), "..");
        EXPECT_EQ(paths::join({"a", "", "b", "..\\c"}), "a\\c");
        // "D:\\b" is absolute, so it discards "C:\\work\\a", and "c\\.." collapses back to
        // "D:\\b".
        EXPECT_EQ(paths::resolve({"a", "D:\\b", "c\\.."}, "C:\\work"), "D:\\b");
        EXPECT_EQ(paths::resolve({"a", "b"}, "C:\\work"), "C:\\work\\a\\b");
        return;
    }
    EXPECT_EQ(paths::kDelimiter, ':');
    EXPECT_EQ(paths::basename("/a/b/c.txt/"), "c.txt");
    EXPECT_EQ(paths::basename("/a/b/c.txt", ".txt"), "c");
    // The name is no longer than the suffix, so it is left whole.
    EXPECT_EQ(paths::basename("/a/.txt", ".txt"), ".txt");
    EXPECT_THROW(paths::basename("/"), std::invalid_argument);
    EXPECT_EQ(paths::dirname("/a/b/"), "/a");
    EXPECT_EQ(paths::dirname("/a"), "/");
    EXPECT_THROW(paths::dirname("/"), std::invalid_argument);
    EXPECT_THROW(paths::dirname("a"), std::invalid_argument);
    EXPECT_EQ(paths::extname("/a/b.tar.gz"), "gz");
    EXPECT_THROW(paths::extname("/a/b"), std::invalid_argument);
    // std::filesystem treats a leading-dot name as a stem without an extension.
    EXPECT_THROW(paths::extname("/a/.bashrc"), std::invalid_argument);
    EXPECT_TRUE(paths::isAbsolute("/a"));
    EXPECT_FALSE(paths::isAbsolute("a/b"));
    EXPECT_EQ(paths::normalize("/a/./b/../c//"), "/a/c");
    // A leading ".." cannot be collapsed, while "a/.." cancels out.
    EXPECT_EQ(paths::normalize("../a/.."), "..");
    EXPECT_EQ(paths::normalize(""), ".");
    // Unlike resolve below, join appends "/b" instead of starting again from it.
    EXPECT_EQ(paths::join({"a", "/b", "", "../c"}), "a/c");
    EXPECT_EQ(paths::resolve({"a", "/b", "c/.."}, "/work"), "/b");
    EXPECT_EQ(paths::resolve({"a", "b"}, "/work"), "/work/a/b");
}

// On Windows the shell's known folders: the application's own ones carry the identifier.
TEST(AppFolders, PutTheIdentifierUnderThePlatformsFolders) {
    if (paths::kSeparator != '\\') GTEST_SKIP() << "the XDG rules apply here";
    // No variable is set, so only the shell's known folders can answer.
    EnvironmentReader none = [](const char*) { return std::nullopt; };
    auto local = appFolder("localData", "cloud.morvane", none);
    ASSERT_TRUE(local && local->is_absolute());
    // Application folders are the platform folder plus the identifier, and the log folder adds
    // "logs" under it.
    EXPECT_EQ(appFolder("appLocalData", "cloud.morvane", none), *local / "cloud.morvane");
    EXPECT_EQ(appFolder("appLog", "cloud.morvane", none), *local / "cloud.morvane" / "logs");
    EXPECT_EQ(appFolder("appConfig", "cloud.morvane", none), *appFolder("config", "x", none) / "cloud.morvane");
    // An empty identifier gives no application folder at all.
    EXPECT_EQ(appFolder("appData", "", none), std::nullopt);
    EXPECT_EQ(appFolder("runtime", "x", none), std::nullopt);
    EXPECT_TRUE(appFolder("document", "x", none));
    // An unknown folder name throws, while a known one the platform lacks gives nullopt.
    EXPECT_THROW(appFolder("nowhere", "x", none), std::invalid_argument);
}

TEST(AppFolders, FollowXdgRulesAndTheIdentifier) {
    if (paths::kSeparator == '\\') GTEST_SKIP() << "the known folders apply here";
    // A relative XDG_CACHE_HOME is ignored, so the cache folder falls back to HOME/.cache.
    std::map<std::string, std::string> variables = {
        {"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_CACHE_HOME", "relative/ignored"}};
    EnvironmentReader env = [&](const char* name) -> std::optional<std::string> {
        auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(appFolder("appConfig", "cloud.morvane", env), "/cfg/cloud.morvane");
    EXPECT_EQ(appFolder("appCache", "cloud.morvane", env), "/home/u/.cache/cloud.morvane");
    // XDG_DATA_HOME is unset, so data falls back to HOME/.local/share.
    EXPECT_EQ(appFolder("appData", "cloud.morvane", env), "/home/u/.local/share/cloud.morvane");
    EXPECT_EQ(appFolder("appLog", "cloud.morvane", env), "/home/u/.local/share/cloud.morvane/logs");
    EXPECT_EQ(appFolder("appData", "", env), std::nullopt);
    // With no XDG_RUNTIME_DIR there is no runtime folder.
    EXPECT_EQ(appFolder("runtime", "x", env), std::nullopt);
    EXPECT_EQ(appFolder("desktop", "x", env), "/home/u/Desktop");
    // The reader captures the map by reference, so this variable takes effect for later calls.
    variables["XDG_DOCUMENTS_DIR"] = "/docs";
    EXPECT_EQ(appFolder("document", "x", env), "/docs");
    EXPECT_THROW(appFolder("nowhere", "x", env), std::invalid_argument);
}

}  // namespace
}  // namespace morvane
