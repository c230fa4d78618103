/*
 * Tests handleIpcRequest end to end. Each test builds a POST carrying an invoke key, an Origin and
 * callback headers, passes it to a Dispatcher that holds the embedded grants and the real command
 * groups, and collects every response given to the responder. InlineTasks is the task runner the
 * dispatcher is built with. send() drains it after each call, so answers from deferred commands
 * are counted too, and a test can check that exactly one answer arrived. The fixture's window,
 * resource table and channel queue persist across the requests within a test, so a resource id
 * created by one request is still valid in the next.
 */
#include "bridge/ipc_scheme.hpp"

#include <gtest/gtest.h>

#include "bridge/groups/command_groups.hpp"
#include "bridge/ipc_protocol.hpp"
#include "bridge/test_support/fake_window.hpp"
#include "bridge/test_support/inline_tasks.hpp"

namespace morvane {
namespace {

// The only key the dispatcher accepts. post() sends it unless a test passes another string to
// check refusal.
const std::string kInvokeKey = "rV1d:x-8)Ab&0q^]f!Zz";

class IpcSchemeTest : public ::testing::Test {
protected:
    IpcSchemeTest() : dispatcher(embeddedGrants(), kInvokeKey, OriginRules{"app", {"app", "ipc"}}, tasks) {
        // Every group gets the fixture's event hub, resource table and channel queue, so a test
        // can push into channels directly and the channel group reads the same queue.
        GroupServices services{nullptr,
                               &events,
                               &resources,
                               &channels,
                               {"Morvane Studios Cloud", {0, 1, 0, "", ""}, "", "", "app"},
                               "cloud.morvane.studios",
                               processEnvironment()};
        // Nine groups are registered, so a "not found" answer comes only for keys that none of
        // them defines.
        for (auto make : {makePathGroup, makeEventGroup, makeWindowGroup, makeWebviewGroup, makeAppGroup,
                          makeResourcesGroup, makeImageGroup, makeMenuGroup, makeChannelGroup})
            dispatcher.addGroup(make(services));
    }

    static SchemeRequest post(std::string key, std::string body = "{}", std::string invokeKey = kInvokeKey) {
        std::string encoded;
        // Only '|' and ':' are percent-encoded, so plugin:window|title becomes
        // plugin%3Awindow%7Ctitle. The 405 cases write this same path by hand.
        for (char c : key) encoded += c == '|' ? "%7C" : c == ':' ? "%3A" : std::string(1, c);
        // Content-Type is always the first header. The form-data case relies on this when it
        // overwrites headers.front().
        return {"POST",
                "ipc://localhost/" + encoded,
                {{"Content-Type", "application/json"},
                 {std::string(ipc::kInvokeKeyHeader), invokeKey},
                 {"Origin", "app://localhost"},
                 {std::string(ipc::kCallbackHeader), "1"},
                 {std::string(ipc::kErrorHeader), "2"}},
                std::move(body)};
    }

    // Every answer, in the order given; a correct handler gives exactly one per request.
    std::vector<SchemeResponse> send(SchemeRequest request, bool windowGone = false) {
        std::vector<SchemeResponse> answers;
        // The finder is called by the handler, so windowGone makes the calling web view look
        // already gone.
        handleIpcRequest(
            std::move(request), dispatcher, Caller{"main", "main", nullptr},
            [&]() -> Window* { return windowGone ? nullptr : &window; },
            [&](SchemeResponse response) { answers.push_back(std::move(response)); });
        // Commands that run on a worker answer only once the queued tasks run, so the queue is
        // drained before the answers are returned.
        tasks.drain();
        return answers;
    }

    static std::string header(const SchemeResponse& response, std::string_view name) {
        const std::string* value = findHeader(response.headers, name);
        return value ? *value : "<none>";
    }

    testing::FakeWindow window;
    testing::InlineTasks tasks;
    EventHub events{[](const std::string&, const std::string&) {}};
    ResourceTable resources;
    ChannelQueue channels;
    // Members are built in declaration order. The dispatcher is declared last so that tasks, which
    // its constructor takes, and the services the groups point to exist before it.
    Dispatcher dispatcher;
};

TEST_F(IpcSchemeTest, AnswersByMethodAndAlwaysAllowsAnyOriginLast) {
    // OPTIONS is answered with 200, an empty body and all request headers allowed, without any key
    // or Origin.
    auto options = send({"OPTIONS", "ipc://localhost/x", {}, {}});
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].status, 200);
    EXPECT_EQ(header(options[0], "access-control-allow-headers"), "*");
    EXPECT_TRUE(options[0].body.empty());

    // Methods are matched by exact case, so lowercase "post" is refused just like GET.
    for (const char* method : {"GET", "PUT", "DELETE", "post"}) {
        auto answers = send({method, "ipc://localhost/plugin%3Awindow%7Ctitle", {}, {}});
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].status, 405);
        EXPECT_EQ(header(answers[0], "content-type"), "text/plain");
        EXPECT_EQ(answers[0].body, "only POST and OPTIONS are allowed");
    }
    // A success, the preflight, and a request with an unknown command and the malformed body "{"
    // all end with the allow-origin header. allowAnyOrigin runs after everything else has set its
    // headers.
    for (const auto& answer : {options[0], send(post("plugin:window|title"))[0], send(post("x", "{"))[0]})
        EXPECT_EQ(answer.headers.back(), (std::pair<std::string, std::string>{"access-control-allow-origin", "*"}));
}

TEST_F(IpcSchemeTest, ParseFailuresAndAMissingWindowAre400PlainText) {
    // When the finder returns nullptr, the answer is a 400 with a plain-text reason rather than
    // JSON.
    auto gone = send(post("plugin:window|title"), /*windowGone=*/true);
    EXPECT_EQ(gone[0].status, 400);
    EXPECT_EQ(gone[0].body, "failed to acquire webview reference");

    // The Origin header is required even when the key is valid. Without it the answer is a
    // plain-text 400.
    SchemeRequest noOrigin = post("plugin:window|title");
    std::erase_if(noOrigin.headers, [](const auto& h) { return h.first == "Origin"; });
    auto answers = send(noOrigin);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, 400);
    EXPECT_EQ(header(answers[0], "content-type"), "text/plain");
    EXPECT_EQ(answers[0].body, "missing Origin header");
}

TEST_F(IpcSchemeTest, ResolvesGrantedCommandsAsJson) {
    window.titleText = "Morvane Studios Cloud";
    auto answers = send(post("plugin:window|title"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, 200);
    EXPECT_EQ(header(answers[0], "content-type"), "application/json");
    // The title string arrives as a JSON string literal, with its quotes, under application/json.
    EXPECT_EQ(answers[0].body, "\"Morvane Studios Cloud\"");
}

// No group handles plugin:tray|new, yet it gets the ACL message, so the grant check comes before
// the handler lookup. The ACL also refuses a granted command from an https origin and a group name
// with different case. Keys without the plugin: prefix answer "not found" from any origin.
TEST_F(IpcSchemeTest, RefusesBeforeLookingUpAHandler) {
    struct Case {
        std::string key;
        std::string origin;
        std::string message;
    };
    for (const Case& c :
         {Case{"plugin:window|set_title", "app://localhost", "Command plugin:window|set_title not allowed by ACL"},
          Case{"plugin:tray|new", "app://localhost", "Command plugin:tray|new not allowed by ACL"},
          Case{"plugin:window|title", "https://example.com", "Command plugin:window|title not allowed by ACL"},
          Case{"plugin:Window|title", "app://localhost", "Command plugin:Window|title not allowed by ACL"},
          Case{"window|title", "app://localhost", "Command window|title not found"},
          Case{"greet", "https://example.com", "Command greet not found"}}) {
        SchemeRequest request = post(c.key);
        for (auto& [name, value] : request.headers)
            if (name == "Origin") value = c.origin;
        auto answers = send(request);
        ASSERT_EQ(answers.size(), 1u) << c.key;
        EXPECT_EQ(answers[0].status, 400) << c.key;
        EXPECT_EQ(header(answers[0], "content-type"), "application/json");
        EXPECT_EQ(nlohmann::json::parse(answers[0].body), c.message);
    }
}

TEST_F(IpcSchemeTest, AnswersBytesAsOctetStreamFromTheWorkerPool) {
    // image|new answers the new resource id as a JSON number. A 2 by 1 image needs 2*1*4 = 8 rgba
    // bytes.
    auto created = send(post("plugin:image|new", R"({"rgba":[1,2,3,4,5,6,7,8],"width":2,"height":1})"));
    ASSERT_EQ(created[0].status, 200) << created[0].body;
    auto rid = nlohmann::json::parse(created[0].body).get<std::uint32_t>();

    auto pixels = send(post("plugin:image|rgba", nlohmann::json{{"rid", rid}}.dump()));
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0].status, 200);
    EXPECT_EQ(header(pixels[0], "content-type"), "application/octet-stream");
    // Bytes come back as sent, eight in and the same eight out, with no JSON around them.
    EXPECT_EQ(pixels[0].body, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));

    auto closed = send(post("plugin:resources|close", nlohmann::json{{"rid", rid}}.dump()));
    EXPECT_EQ(closed[0].status, 200);
    // After resources|close, the image group refuses the same id, because both groups share the
    // fixture's resource table.
    auto again = send(post("plugin:image|size", nlohmann::json{{"rid", rid}}.dump()));
    EXPECT_EQ(again[0].status, 400);
    EXPECT_EQ(nlohmann::json::parse(again[0].body), "resource id " + std::to_string(rid) + " is invalid");
}

TEST_F(IpcSchemeTest, ArgumentsThatDoNotFitTheirTypeAreRefused) {
    struct Case {
        const char* key;
        const char* body;
        const char* message;
    };
    // Out-of-range numbers are refused rather than wrapped. Both -1 and 4294967297, which is 2^32
    // + 1, fail for a uint32 rid, while an absent field is reported as missing. A 256 fails the
    // byte type. Three bytes for a 1 by 1 image pass typing but fail the size rule, which needs
    // 1*1*4 = 4. An array body is refused as a whole.
    for (const Case& c :
         {Case{"plugin:image|size", R"({"rid":-1})", "invalid argument `rid`"},
          Case{"plugin:image|size", R"({"rid":4294967297})", "invalid argument `rid`"},
          Case{"plugin:image|size", R"({})", "missing argument `rid`"},
          Case{"plugin:image|new", R"({"rgba":[256,0,0,0],"width":1,"height":1})", "invalid argument `rgba`"},
          Case{"plugin:image|new", R"({"rgba":[1,2,3],"width":1,"height":1})",
               "rgba must hold width * height * 4 bytes"},
          Case{"plugin:window|monitor_from_point", R"([1,2])", "expected a JSON object as arguments"}}) {
        auto answers = send(post(c.key, c.body));
        ASSERT_EQ(answers.size(), 1u) << c.body;
        EXPECT_EQ(answers[0].status, 400) << c.body;
        EXPECT_EQ(nlohmann::json::parse(answers[0].body), c.message) << c.body;
    }
}

TEST_F(IpcSchemeTest, AWrongInvokeKeyRunsNothingAndAnswersDropped) {
    window.maximized = false;
    // A near miss of the key, a short key and an empty key are each answered with the dropped
    // status and an empty body. The toggle never runs, so maximized stays false until the real key
    // is sent.
    for (std::string key : {std::string("rV1d:x-8)Ab&0q^]f!Zy"), std::string("short"), std::string()}) {
        auto answers = send(post("plugin:window|internal_toggle_maximize", "{}", key));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].status, ipc::kDroppedStatus);
        EXPECT_TRUE(answers[0].body.empty());
    }
    EXPECT_FALSE(window.maximized);
    EXPECT_TRUE(send(post("plugin:window|internal_toggle_maximize"))[0].status == 200);
    EXPECT_TRUE(window.maximized);
}

TEST_F(IpcSchemeTest, ChannelFetchSkipsTheGrantsAndHandsOutDataOnce) {
    // The value is stored under kNoDocument, and the fetch names it through the channel id header.
    std::uint32_t id = channels.push(kNoDocument, nlohmann::json{{"big", true}});
    SchemeRequest request = post(std::string(ipc::kChannelFetchCommand));
    request.headers.emplace_back(std::string(ipc::kChannelIdHeader), std::to_string(id));
    auto first = send(request);
    EXPECT_EQ(first[0].status, 200);
    EXPECT_EQ(first[0].body, R"({"big":true})");
    // The first fetch hands the entry out and removes it, so the second fetch of the same id is
    // refused with 400.
    auto second = send(request);
    EXPECT_EQ(second[0].status, 400);
}

// The engine's body accessor is reached only for a POST that passed its header checks, the key
// first; what it yields is capped.
TEST_F(IpcSchemeTest, ReadsTheBodyOnlyForAKeyHolderAndWithinTheCap) {
    // The read field says whether readBody must be called. The method, the key, the key's value
    // and the content type are all settled before the body is requested.
    struct Case {
        const char* name;
        SchemeRequest request;
        BodyStatus status;
        std::string body;
        bool read;
        int answerStatus;
        std::string answer;
    };
    // A missing key gets a 400 with a reason, while a wrong key gets a 403 with an empty body.
    SchemeRequest keyless = post("plugin:window|title");
    std::erase_if(keyless.headers, [](const auto& h) { return h.first == ipc::kInvokeKeyHeader; });
    SchemeRequest wrongType = post("plugin:window|title");
    wrongType.headers.front().second = "multipart/form-data; boundary=x";
    const std::string title = "\"Morvane Studios Cloud\"";
    // The title command is used throughout, so only the case's header changes, method or body
    // status decides the answer.
    for (Case c : std::vector<Case>{
             Case{"app page", post("plugin:window|title"), BodyStatus::Read, "{}", true, 200, title},
             Case{"keyless", keyless, BodyStatus::Read, "{}", false, 400, "missing morvane-invoke-key header"},
             Case{"wrong key", post("plugin:window|title", "", "x"), BodyStatus::Read, "{}", false, 403, ""},
             Case{"form data", wrongType, BodyStatus::Read, "{}", false, 400,
                  "content type multipart/form-data is not implemented"},
             Case{"GET",
                  {"GET", "ipc://localhost/x", {}, {}},
                  BodyStatus::Read,
                  "",
                  false,
                  405,
                  "only POST and OPTIONS are allowed"},
             Case{"too large", post("plugin:window|title"), BodyStatus::TooLarge, "", true, 413,
                  "the request body is larger than 16 MiB"},
             Case{"unreadable", post("plugin:window|title"), BodyStatus::Unreadable, "", true, 400,
                  "the request body cannot be read"}}) {
        window.titleText = "Morvane Studios Cloud";
        bool read = false;
        std::size_t limit = 0;
        // readBody replaces the inline body. It records the cap it was offered and answers at once
        // with the case's status and text.
        c.request.readBody = [&](std::size_t max, BodyReceiver receive) {
            read = true;
            limit = max;
            receive(c.status, c.body);
        };
        auto answers = send(std::move(c.request));
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(read, c.read) << c.name;
        EXPECT_EQ(answers[0].status, c.answerStatus) << c.name;
        EXPECT_EQ(answers[0].body, c.answer) << c.name;
        // The limit is checked only when the body was read, since it stays 0 otherwise.
        if (read) {
            EXPECT_EQ(limit, kMaxIpcBodyBytes) << c.name;
        }
    }
    // A body that came with the request is held to the same cap.
    auto big = send(post("plugin:window|title", std::string(kMaxIpcBodyBytes + 1, ' ')));
    // A body that came inline with 16 MiB + 1 = 16777217 bytes gets 413 without any readBody being
    // set.
    EXPECT_EQ(big[0].status, 413);
}

TEST(IpcAnswer, CarriesStatusTypeAndBody) {
    // A rejection becomes 400 with its JSON dumped as the body. Resolved bytes become 200 with the
    // raw bytes.
    auto rejected = ipcAnswer(CommandResult::reject(nlohmann::json{{"code", 7}}));
    EXPECT_EQ(rejected.status, 400);
    EXPECT_EQ(rejected.body, R"({"code":7})");
    auto bytes = ipcAnswer(CommandResult::resolve(ByteBuffer{{0, 1}}));
    EXPECT_EQ(bytes.status, 200);
    EXPECT_EQ(bytes.body, std::string("\0\1", 2));

    // An existing allow-origin header is removed even when its name differs in case. The lowercase
    // "*" header is then appended after the other headers.
    SchemeResponse response{200, "", {{"Access-Control-Allow-Origin", "app://localhost"}, {"x", "y"}}, ""};
    allowAnyOrigin(response);
    EXPECT_EQ(response.headers, (HeaderList{{"x", "y"}, {"access-control-allow-origin", "*"}}));
}

}  // namespace
}  // namespace morvane
