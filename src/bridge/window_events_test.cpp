/*
 * Drives forwardWindowEvent with a FakeWindow labelled "main" and an EventHub whose sender records
 * each (webview, script) pair. The tests check listener targeting, the close-request veto and the
 * drag-drop switch, and the last test checks EventHub's event-name validation.
 */
#include "bridge/window_events.hpp"

#include <gtest/gtest.h>

#include "bridge/test_support/fake_window.hpp"

namespace morvane {
namespace {

WindowEvent event(WindowEvent::Kind kind) { return WindowEvent(kind); }

struct Delivered {
    std::string webview;
    std::string script;
};

class WindowEventsTest : public ::testing::Test {
protected:
    std::vector<Delivered> delivered;
    // EventHub reaches a web view by handing it a script through this callback, so recording the
    // calls lets the tests compare the exact JavaScript sent.
    EventHub events{[this](const std::string& webview, const std::string& script) {
        delivered.push_back({webview, script});
    }};
    testing::FakeWindow window;

    bool forward(WindowEvent event, bool dragDrop = true) {
        delivered.clear();
        return forwardWindowEvent(events, "morvane://", window, event, dragDrop);
    }
};

TEST_F(WindowEventsTest, AResizeReachesListenersOfTheWindowAndOfAnyTarget) {
    // Three listeners are registered on the same web view: one for this window, one with an empty
    // target, and one for another window. Only the first two should match.
    std::uint32_t own = events.listen("morvane://resize", {EventTarget::Kind::Window, "main"}, "main", kNoDocument, 11);
    std::uint32_t any = events.listen("morvane://resize", {}, "main", kNoDocument, 12);
    events.listen("morvane://resize", {EventTarget::Kind::Window, "other"}, "main", kNoDocument, 13);
    EXPECT_TRUE(forward([] {
        auto e = event(WindowEvent::Kind::Resized);
        e.size = {1024, 700};
        return e;
    }()));
    // A single script reaches web view "main" and lists both matching listener ids, leaving out
    // the one for "other". "height" precedes "width" because nlohmann::json objects keep their
    // keys sorted.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(
        delivered[0].script,
        "window.__MORVANE_EMIT__&&window.__MORVANE_EMIT__({\"event\":\"morvane://resize\",\"payload\":{\"height\":700,"
        "\"width\":1024},\"windowLabel\":\"main\"},[" +
            std::to_string(own) + "," + std::to_string(any) + "]);");
}

TEST_F(WindowEventsTest, ACloseRequestIsVetoedOnlyWhileAPageListens) {
    EXPECT_TRUE(forward(event(WindowEvent::Kind::CloseRequested)));
    std::uint32_t id =
        events.listen("morvane://close-requested", {EventTarget::Kind::Window, "main"}, "main", kNoDocument, 5);
    // With a listener present, the request is vetoed and still delivered exactly once.
    EXPECT_FALSE(forward(event(WindowEvent::Kind::CloseRequested)));
    EXPECT_EQ(delivered.size(), 1u);
    events.unlisten("morvane://close-requested", id);
    EXPECT_TRUE(forward(event(WindowEvent::Kind::CloseRequested)));

    // A reload takes the page's listeners with it.
    events.listen("morvane://close-requested", {}, "main", kNoDocument, 6);
    // forgetWebview drops that web view's listeners, so the next request is no longer vetoed.
    events.forgetWebview("main");
    EXPECT_TRUE(forward(event(WindowEvent::Kind::CloseRequested)));
}

TEST_F(WindowEventsTest, FileDropsAreToldOnlyWhenTheWindowTakesThem) {
    events.listen("morvane://drop", {}, "main", kNoDocument, 1);
    WindowEvent drop = event(WindowEvent::Kind::Dropped);
    drop.paths = {"/tmp/a.txt"};
    // With drops off, nothing is delivered even though a listener exists.
    forward(drop, /*dragDrop=*/false);
    EXPECT_TRUE(delivered.empty());
    forward(drop, /*dragDrop=*/true);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_NE(delivered[0].script.find("\"paths\":[\"/tmp/a.txt\"]"), std::string::npos);
}

TEST(EventHub, RejectsEventNamesOutsideTheAllowedCharacters) {
    EventHub events{[](const std::string&, const std::string&) {}};
    // A space is outside the allowed characters, and an empty name is refused on emit; '-', '_',
    // ':' and '/' are accepted.
    EXPECT_THROW(events.listen("a b", {}, "main", kNoDocument, 1), std::invalid_argument);
    EXPECT_THROW(events.emit("", std::nullopt, nullptr, "main"), std::invalid_argument);
    EXPECT_NO_THROW(events.listen("morvane://a-b_c:d", {}, "main", kNoDocument, 1));
}

}  // namespace
}  // namespace morvane
