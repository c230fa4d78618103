/*
 * Runs window and webview commands against a FakeWindow given as the calling window. Both groups
 * get empty GroupServices, so there is no loop and no other window. run flattens every outcome
 * into JSON: the resolved value, {"rejected": true}, or {"error": text} for a thrown exception.
 * The expected values are the fake's fixed state.
 */
#include <gtest/gtest.h>

#include "bridge/groups/command_groups.hpp"
#include "bridge/test_support/fake_window.hpp"

namespace morvane {
namespace {

class WindowGroupTest : public ::testing::Test {
protected:
    testing::FakeWindow window;
    CommandGroup windows = makeWindowGroup(GroupServices{});
    CommandGroup webviews = makeWebviewGroup(GroupServices{});

    nlohmann::json run(CommandGroup& group, const char* command, nlohmann::json payload = nlohmann::json::object()) {
        // The call's window is the fake, so every unlabelled command targets it.
        CommandCall call{command, std::move(payload), {}, {}, "main", "main", &window};
        try {
            CommandResult result = group.commands.at(command).run(call);
            return result.resolved ? std::get<nlohmann::json>(result.value) : nlohmann::json{{"rejected", true}};
        } catch (const std::exception& e) {
            return {{"error", e.what()}};
        }
    }
};

TEST_F(WindowGroupTest, ReportsTheWindowAndItsMonitors) {
    EXPECT_EQ(run(windows, "title"), "Morvane Studios Cloud");
    EXPECT_EQ(run(windows, "inner_size"), (nlohmann::json{{"width", 800}, {"height", 600}}));
    EXPECT_EQ(run(windows, "outer_position"), (nlohmann::json{{"x", 10}, {"y", 10}}));
    EXPECT_EQ(run(windows, "theme"), "light");
    EXPECT_EQ(run(windows, "available_monitors"),
              nlohmann::json::parse(R"([{"name":"screen-0","position":{"x":0,"y":0},"size":{"width":1920,"height":1080},
                 "workArea":{"position":{"x":0,"y":0},"size":{"width":1920,"height":1050}},"scaleFactor":1.0}])"));
    // The point lies outside the fake's only monitor, 1920 x 1080 at the origin, so the result is
    // null.
    EXPECT_EQ(run(windows, "monitor_from_point", {{"x", 5000}, {"y", 0}}), nullptr);
    EXPECT_EQ(run(windows, "monitor_from_point", {{"x", 5}, {"y", 5}})["name"], "screen-0");
    // No loop exists, so the other label throws, and run reports the message.
    EXPECT_EQ(run(windows, "title", {{"label", "elsewhere"}}),
              (nlohmann::json{{"error", "window elsewhere not found"}}));
    EXPECT_EQ(run(webviews, "webview_size"), (nlohmann::json{{"width", 800}, {"height", 600}}));
}

TEST_F(WindowGroupTest, TheMaximizeToggleLeavesFixedWindowsAlone) {
    // The fake starts resizable and maximizable, as the first toggle maximizing it shows.
    run(windows, "internal_toggle_maximize");
    EXPECT_TRUE(window.maximized);
    run(windows, "internal_toggle_maximize");
    EXPECT_FALSE(window.maximized);
    // With maximizing switched off, the toggle leaves the window as it is.
    window.maximizable = false;
    run(windows, "internal_toggle_maximize");
    EXPECT_FALSE(window.maximized);
}

}  // namespace
}  // namespace morvane
