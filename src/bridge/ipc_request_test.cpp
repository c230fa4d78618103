/*
 * Tests parseInvocation and mediaTypeEssence. validRequest builds a request that parses. with()
 * removes one header and optionally puts a new value back, and withBody() swaps the body, so each
 * failure case differs from a valid request in one place. The parameterised suite checks the exact
 * message for each fault, including nlohmann::json's parse-error text and the 128-level depth
 * limit.
 */
#include "bridge/ipc_request.hpp"

#include <gtest/gtest.h>

#include "bridge/ipc_protocol.hpp"

namespace morvane {
namespace {

// The callback id is the largest 32-bit value and the error id is zero, so a passing request
// covers both ends of the range.
SchemeRequest validRequest() {
    return {"POST",
            "ipc://localhost/plugin%3Awindow%7Ctitle",
            {{"Content-Type", "application/json"},
             {std::string(ipc::kInvokeKeyHeader), "0123456789abcdefghij"},
             {"Origin", "app://localhost"},
             {std::string(ipc::kCallbackHeader), "4294967295"},
             {std::string(ipc::kErrorHeader), "0"}},
            "{\"a\":1}"};
}

// The erase compares names exactly, so it removes the spelling used in validRequest; a nullopt
// value leaves the header out.
SchemeRequest with(std::string_view name, std::optional<std::string> value) {
    SchemeRequest request = validRequest();
    std::erase_if(request.headers, [&](const auto& h) { return h.first == name; });
    if (value) request.headers.emplace_back(std::string(name), *value);
    return request;
}

// Returns "<parsed>" when parsing succeeds, so a failure case that parses by mistake fails with a
// readable value.
std::string failure(const SchemeRequest& request) {
    ParsedInvocation parsed = parseInvocation(request);
    const auto* message = std::get_if<std::string>(&parsed);
    return message ? *message : "<parsed>";
}

TEST(ParseInvocation, ReadsEveryPart) {
    SchemeRequest request = validRequest();
    request.headers.emplace_back("X-Extra", "kept");
    auto parsed = parseInvocation(request);
    ASSERT_TRUE(std::holds_alternative<Invocation>(parsed)) << std::get<std::string>(parsed);
    const Invocation& invocation = std::get<Invocation>(parsed);
    EXPECT_EQ(invocation.commandKey, "plugin:window|title");
    EXPECT_EQ(invocation.invokeKey, "0123456789abcdefghij");
    EXPECT_EQ(invocation.origin, "app://localhost");
    EXPECT_EQ(invocation.callbackId, 4294967295u);
    EXPECT_EQ(invocation.errorId, 0u);
    EXPECT_EQ(std::get<nlohmann::json>(invocation.payload), nlohmann::json({{"a", 1}}));
    // The lookup in lower case finds "X-Extra", so header lookup is expected to ignore case.
    EXPECT_NE(findHeader(invocation.headers, "x-extra"), nullptr);
}

TEST(ParseInvocation, KeepsBytesForOctetStreamAndWithoutContentType) {
    for (auto type : {std::optional<std::string>("application/octet-stream"), std::optional<std::string>()}) {
        SchemeRequest request = with("Content-Type", type);
        // A zero byte and 0xFF must pass through unchanged when the body is kept as bytes.
        request.body = std::string("\x00\xff", 2);
        auto parsed = parseInvocation(request);
        ASSERT_TRUE(std::holds_alternative<Invocation>(parsed));
        EXPECT_EQ(std::get<ByteBuffer>(std::get<Invocation>(parsed).payload), (ByteBuffer{{0x00, 0xff}}));
    }
}

TEST(ParseInvocation, DecodesTheKeyAndRepairsInvalidUtf8) {
    SchemeRequest request = validRequest();
    // "%2F" decodes to '/' inside the key. "%FF" alone is not valid UTF-8 and becomes U+FFFD (EF
    // BF BD), while "%C3%A9" is a valid "é" and is kept.
    request.url = "ipc://localhost/a%2Fb%20%FF%C3%A9";
    EXPECT_EQ(std::get<Invocation>(parseInvocation(request)).commandKey, "a/b \xEF\xBF\xBD\xC3\xA9");
}

struct FailureCase {
    const char* name;
    SchemeRequest request;
    std::string message;
};

// Names each parameter in gtest output by its case name.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ParseFailures : public ::testing::TestWithParam<FailureCase> {};

// Each case must produce exactly the expected message, not merely some failure.
TEST_P(ParseFailures, AnswerTheFirstFault) { EXPECT_EQ(failure(GetParam().request), GetParam().message); }

SchemeRequest withBody(std::string body) {
    SchemeRequest request = validRequest();
    request.body = std::move(body);
    return request;
}

// std::string copies of the header names, so the expected messages can be built with +.
const std::string kKey(ipc::kInvokeKeyHeader), kCallback(ipc::kCallbackHeader), kError(ipc::kErrorHeader);

// CallbackBeyond32Bits is one past the largest id. JsonTooDeep nests 100000 arrays, and
// JsonOneLevelTooDeep puts 128 arrays inside an object, one level beyond what
// TakesJsonNestedUpToTheLimit accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFailures,
    ::testing::Values(
        FailureCase{"InvokeKeyMissing", with(kKey, std::nullopt), "missing " + kKey + " header"},
        FailureCase{"InvokeKeyNotText", with(kKey, "ab\x01"), kKey + " header value must be a string"},
        FailureCase{"OriginMissing", with("Origin", std::nullopt), "missing Origin header"},
        FailureCase{"OriginNotText", with("Origin", "app://\xc3\xa9"), "Origin header value must be a string"},
        FailureCase{"OriginNotUrl", with("Origin", "null"), "Origin header is not a valid URL"},
        FailureCase{"CallbackMissing", with(kCallback, std::nullopt), "missing " + kCallback + " header"},
        FailureCase{"CallbackNotText", with(kCallback, "1\x7f"), kCallback + " header value must be a string"},
        FailureCase{"CallbackNegative", with(kCallback, "-1"), kCallback + " header value must be a numeric string"},
        FailureCase{"CallbackBeyond32Bits", with(kCallback, "4294967296"),
                    kCallback + " header value must be a numeric string"},
        FailureCase{"CallbackPlusSign", with(kCallback, "+5"), kCallback + " header value must be a numeric string"},
        FailureCase{"CallbackEmpty", with(kCallback, ""), kCallback + " header value must be a numeric string"},
        FailureCase{"ErrorMissing", with(kError, std::nullopt), "missing " + kError + " header"},
        FailureCase{"ErrorNotNumber", with(kError, "0x10"), kError + " header value must be a numeric string"},
        FailureCase{"ContentTypeNotMediaType", with("Content-Type", "json"), "unknown content type"},
        FailureCase{"ContentTypeBadParameter", with("Content-Type", "application/json; =x"), "unknown content type"},
        FailureCase{"ContentTypeOther", with("Content-Type", "text/plain"),
                    "content type text/plain is not implemented"},
        FailureCase{"JsonSyntax", withBody("{"),
                    "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing "
                    "object key - unexpected end of input; expected string literal"},
        FailureCase{"JsonTooDeep", withBody(std::string(100000, '[') + std::string(100000, ']')),
                    "JSON nested deeper than 128 levels"},
        FailureCase{"JsonOneLevelTooDeep", withBody(R"({"a":)" + std::string(128, '[') + std::string(128, ']') + "}"),
                    "JSON nested deeper than 128 levels"},
        // The order of the checks: the invoke key before the origin before the callbacks.
        FailureCase{"OrderKeyFirst",
                    [] {
                        auto r = with(kKey, std::nullopt);
                        // With every header cleared, the request has many faults at once, and the
                        // invoke key's message must be the one returned.
                        r.headers.clear();
                        return r;
                    }(),
                    "missing " + kKey + " header"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// An object holding 127 nested arrays makes 128 levels, which is accepted. The innermost string
// holds brackets and braces to show that only real structure counts toward depth.
TEST(ParseInvocation, TakesJsonNestedUpToTheLimit) {
    SchemeRequest request =
        withBody(R"({"a":)" + std::string(127, '[') + R"("[{\"x\"]")" + std::string(127, ']') + "}");
    nlohmann::json payload = std::get<nlohmann::json>(std::get<Invocation>(parseInvocation(request)).payload);
    // flatten gives one path per leaf; the only leaf is the string, which comes back unchanged.
    EXPECT_EQ(payload.flatten().begin().value(), "[{\"x\"]");
}

// Case is folded, and surrounding spaces and parameters are dropped; an empty subtype, a space
// inside the type or empty text is refused.
TEST(MediaTypeEssence, ReadsTypeAndSubtypeOnly) {
    EXPECT_EQ(mediaTypeEssence("Application/JSON; charset=utf-8"), "application/json");
    EXPECT_EQ(mediaTypeEssence("  application/octet-stream  "), "application/octet-stream");
    EXPECT_EQ(mediaTypeEssence("application/"), std::nullopt);
    EXPECT_EQ(mediaTypeEssence("appli cation/json"), std::nullopt);
    EXPECT_EQ(mediaTypeEssence(""), std::nullopt);
}

}  // namespace
}  // namespace morvane
