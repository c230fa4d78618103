/*
 * Tests handlePageMessage against the window and channel groups, collecting each script it hands
 * to the page. Every post builds a fresh context over the fixture's FakeWindow with a chosen page
 * URL, then drains InlineTasks so that deferred answers appear in the returned list. The
 * dispatcher accepts the key "k". invocation() fills every field of a well-formed message with
 * callback id 7 and error id 8, so a success calls window['_7'] and a failure calls window['_8'].
 */
#include "bridge/page_messages.hpp"

#include <gtest/gtest.h>

#include "bridge/groups/command_groups.hpp"
#include "bridge/ipc_protocol.hpp"
#include "bridge/test_support/fake_window.hpp"
#include "bridge/test_support/inline_tasks.hpp"

namespace morvane {
namespace {

class PageMessagesTest : public ::testing::Test {
protected:
    // Only the window and channel groups are registered, which is all these cases invoke.
    PageMessagesTest() : dispatcher(embeddedGrants(), "k", OriginRules{"app", {"app", "ipc"}}, tasks) {
        GroupServices services{nullptr, &events, &resources, &channels, {}, "", processEnvironment()};
        dispatcher.addGroup(makeWindowGroup(services));
        dispatcher.addGroup(makeChannelGroup(services));
    }

    std::vector<std::string> post(const nlohmann::json& message, std::string pageUrl = "app://localhost/") {
        return postText(message.dump(), std::move(pageUrl));
    }

    // postText sends raw text, so cases can carry malformed or deeply nested JSON that a json
    // value could not hold.
    std::vector<std::string> postText(const std::string& message, std::string pageUrl = "app://localhost/") {
        std::vector<std::string> scripts;
        // Each post gets its own context, so the page URL can differ per call while the channel
        // queue carries over.
        PageMessageContext context{dispatcher, Caller{"main", "main", &window}, pageUrl, channels,
                                   [&](const std::string& script) { scripts.push_back(script); }};
        handlePageMessage(message, context);
        tasks.drain();
        return scripts;
    }

    static nlohmann::json invocation(std::string cmd, std::string key = "k") {
        return {{"cmd", cmd},
                {"callback", 7},
                {"error", 8},
                {"payload", nlohmann::json::object()},
                {"payloadKind", "json"},
                {"options", nlohmann::json::object()},
                {"invokeKey", key}};
    }

    testing::FakeWindow window;
    testing::InlineTasks tasks;
    EventHub events{[](const std::string&, const std::string&) {}};
    ResourceTable resources;
    ChannelQueue channels;
    Dispatcher dispatcher;
};

TEST_F(PageMessagesTest, PlainAnswersAndErrorsCallTheCallbackInline) {
    auto scripts = post(invocation("plugin:window|title"));
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_NE(scripts[0].find("window['_7']"), std::string::npos);
    EXPECT_NE(scripts[0].find("f(\"Morvane Studios Cloud\")"), std::string::npos);

    // set_title is not granted, so the refusal goes to error id 8.
    scripts = post(invocation("plugin:window|set_title"));
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_NE(scripts[0].find("window['_8']"), std::string::npos);
    EXPECT_NE(scripts[0].find("not allowed by ACL"), std::string::npos);
}

TEST_F(PageMessagesTest, ObjectsTravelThroughTheChannelAndItsFetchIsAnsweredInline) {
    auto scripts = post(invocation("plugin:window|inner_size"));
    ASSERT_EQ(scripts.size(), 1u);
    // inner_size answers an object, so it becomes channel entry 1. The script only asks the page
    // to fetch entry 1 with ids 7 and 8.
    EXPECT_EQ(scripts[0], "window.__MORVANE__&&window.__MORVANE__.fetchChannel(1,7,8);");

    nlohmann::json fetch = invocation(std::string(ipc::kChannelFetchCommand));
    // The channel id travels as a header inside options, the way a message carries headers.
    fetch["options"] = {{"headers", {{std::string(ipc::kChannelIdHeader), "1"}}}};
    scripts = post(fetch);
    ASSERT_EQ(scripts.size(), 1u);
    // The fetched object is answered inline, with its keys in sorted order, height before width.
    EXPECT_NE(scripts[0].find("f({\"height\":600,\"width\":800})"), std::string::npos);
}

TEST_F(PageMessagesTest, PagesOfUnknownOriginAreRemoteAndAWrongKeyGetsNoAnswer) {
    // An empty page URL counts as remote, so even a granted command is refused by the ACL.
    auto remote = post(invocation("plugin:window|title"), "");
    ASSERT_EQ(remote.size(), 1u);
    EXPECT_NE(remote[0].find("not allowed by ACL"), std::string::npos);

    window.maximized = false;
    EXPECT_TRUE(post(invocation("plugin:window|internal_toggle_maximize", "wrong")).empty());
    EXPECT_FALSE(window.maximized);
    // Passed through post(), the report is dumped as a quoted JSON string, so it is dropped as a
    // non-object rather than as a pointer report. Either way nothing is answered.
    EXPECT_TRUE(post("__internal_on_mousemove__|1,2").empty());
    // A message without callback and error ids has nothing to answer through.
    EXPECT_TRUE(post({{"cmd", "x"}}).empty());

    // Without the key nothing is answered, not even why the message is wrong.
    nlohmann::json noCommand = invocation("x", "wrong");
    noCommand.erase("cmd");
    EXPECT_TRUE(post(noCommand).empty());
    noCommand.erase("invokeKey");
    EXPECT_TRUE(post(noCommand).empty());
    noCommand["invokeKey"] = "k";
    // With the right key, the missing command is answered as an error.
    EXPECT_EQ(post(noCommand).size(), 1u) << "with the key the fault is answered";
}

TEST_F(PageMessagesTest, MalformedFieldsAndDeepNestingAreAnsweredAsErrors) {
    const std::string head = R"({"cmd":"plugin:window|title","callback":7,"error":8,"invokeKey":"k",)";
    // 100000 levels of nested arrays, far past the 128 limit. The parser leaves them out instead
    // of building them.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {head + R"("payloadKind":5})", "payloadKind must be a string"},
        {head + R"("payloadKind":"bytes","payload":[1,256]})", "payload bytes must be a list of numbers from 0 to 255"},
        {head + R"("payload":)" + deep + "}", "JSON nested deeper than 128 levels"},
        {head + R"("options":{"headers":)" + deep + "}}", "JSON nested deeper than 128 levels"},
    };
    for (const auto& [message, error] : cases) {
        auto scripts = postText(message);
        ASSERT_EQ(scripts.size(), 1u) << error;
        // Every fault is answered through error id 8 with its reason in the script.
        EXPECT_NE(scripts[0].find("window['_8']"), std::string::npos) << scripts[0];
        EXPECT_NE(scripts[0].find(error), std::string::npos) << scripts[0];
    }
}

}  // namespace
}  // namespace morvane
