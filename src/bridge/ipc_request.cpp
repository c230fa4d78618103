/*
 * Turns a POST on the IPC scheme into an Invocation. The command key comes from the URL path, then
 * the invoke key, the origin and the two callback ids come from headers, in that order, and the
 * first fault is returned as a message. The payload is read separately, as raw bytes or as
 * depth-limited JSON according to the Content-Type. parseInvocationHead checks that content type
 * up front, so readPayload reaches the same verdict. parseInvocation runs both steps, while the
 * scheme handler runs them apart.
 */
#include "bridge/ipc_request.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "bridge/ipc_protocol.hpp"
#include "bridge/page_json.hpp"
#include "bridge/url_text.hpp"
#include "ground/percent_decode.hpp"
#include "ground/utf8.hpp"

namespace morvane {
namespace {

// Header values a page can send as text: visible ASCII, space and tab.
bool isVisibleText(std::string_view value) {
    // Bytes of 0x80 and above are refused too, so UTF-8 text such as "é" in a header fails.
    return std::all_of(value.begin(), value.end(),
                       [](unsigned char c) { return c == '\t' || (c >= 0x20 && c < 0x7F); });
}

// The HTTP token characters: letters and digits plus the listed specials.
bool isTokenChar(unsigned char c) {
    static constexpr std::string_view kSpecials = "!#$%&'*+-.^_`|~";
    return std::isalnum(c) || kSpecials.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string_view trim(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Only a non-empty run of decimal digits that fits 32 bits passes: "4294967295" is taken,
// "4294967296" overflows so from_chars reports an error, and "-1", "+5" and "0x10" fail the digit
// check or the end check.
std::variant<std::uint32_t, std::string> callbackId(const HeaderList& headers, std::string_view name) {
    const std::string* value = findHeader(headers, name);
    if (value == nullptr) return "missing " + std::string(name) + " header";
    if (!isVisibleText(*value)) return std::string(name) + " header value must be a string";
    std::uint32_t id = 0;
    const char* first = value->data();
    const char* last = first + value->size();
    bool allDigits = !value->empty() && std::all_of(first, last, [](unsigned char c) { return std::isdigit(c); });
    auto [end, error] = std::from_chars(first, last, id);
    if (!allDigits || error != std::errc() || end != last)
        return std::string(name) + " header value must be a numeric string";
    return id;
}

}  // namespace

// Splits at the first ';', checks that type and subtype are tokens and that each parameter has a
// token name before '=', and lower-cases the essence. For example, "Application/JSON;
// charset=utf-8" gives "application/json", while "application/json; =x" is refused for its empty
// name.
std::optional<std::string> mediaTypeEssence(std::string_view contentType) {
    std::string_view text = trim(contentType);
    std::string_view essence = text.substr(0, text.find(';'));
    std::string_view rest = text.substr(essence.size());
    essence = trim(essence);
    auto slash = essence.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::string_view type = essence.substr(0, slash), subtype = essence.substr(slash + 1);
    auto isToken = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), isTokenChar);
    };
    if (!isToken(type) || !isToken(subtype)) return std::nullopt;
    // Parameters: "; name=value" with a token name; the value is not needed here.
    while (!rest.empty()) {
        // rest always starts at a ';' here, so dropping one character removes it; empty parameters
        // such as in ";;" are skipped below.
        rest.remove_prefix(1);  // ';'
        std::string_view parameter = trim(rest.substr(0, rest.find(';')));
        // When no ';' remains, find gives npos and min makes rest empty, which ends the loop.
        rest = rest.substr(std::min(rest.size(), rest.find(';')));
        if (parameter.empty()) continue;
        auto equals = parameter.find('=');
        if (equals == std::string_view::npos || !isToken(parameter.substr(0, equals))) return std::nullopt;
    }
    std::string result(essence);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

namespace {

// bytes tells readPayload whether to keep the body raw or parse it as JSON.
struct PayloadType {
    bool bytes = false;
    std::string fault;  // empty when the type is one the bridge reads
};

// Bytes for application/octet-stream or no type at all, JSON for application/json.
PayloadType payloadType(const HeaderList& headers) {
    const std::string* contentType = findHeader(headers, "Content-Type");
    if (contentType == nullptr) return {true, {}};
    std::optional<std::string> type = mediaTypeEssence(*contentType);
    if (!type) return {false, "unknown content type"};
    if (*type == "application/octet-stream") return {true, {}};
    if (*type == "application/json") return {false, {}};
    return {false, "content type " + *type + " is not implemented"};
}

}  // namespace

// The checks run in a fixed order, so a request with several faults is answered with the first
// one: invoke key, Origin, callback, error, then content type.
ParsedInvocation parseInvocationHead(const SchemeRequest& request) {
    Invocation invocation;
    auto url = parseAbsoluteUrl(request.url);
    if (!url) return std::string("invalid request URL");
    // The path's leading '/' is dropped before percent-decoding. Bytes that are not valid UTF-8
    // after decoding are repaired, so "%FF" becomes U+FFFD.
    invocation.commandKey = toValidUtf8(percentDecode(std::string_view(url->path).substr(url->path.empty() ? 0 : 1)));

    const std::string* invokeKey = findHeader(request.headers, ipc::kInvokeKeyHeader);
    if (invokeKey == nullptr) return "missing " + std::string(ipc::kInvokeKeyHeader) + " header";
    if (!isVisibleText(*invokeKey)) return std::string(ipc::kInvokeKeyHeader) + " header value must be a string";
    invocation.invokeKey = *invokeKey;

    const std::string* origin = findHeader(request.headers, "Origin");
    if (origin == nullptr) return std::string("missing Origin header");
    if (!isVisibleText(*origin)) return std::string("Origin header value must be a string");
    // Here the origin only has to parse as an absolute URL; it is stored as sent.
    if (!parseAbsoluteUrl(*origin)) return std::string("Origin header is not a valid URL");
    invocation.origin = *origin;

    // The same parsing serves both ids, and a fault in the callback header returns before the
    // error header is looked at.
    for (auto [name, target] :
         {std::pair{ipc::kCallbackHeader, &invocation.callbackId}, std::pair{ipc::kErrorHeader, &invocation.errorId}}) {
        auto id = callbackId(request.headers, name);
        if (auto* message = std::get_if<std::string>(&id)) return *message;
        *target = std::get<std::uint32_t>(id);
    }

    // The content type is judged now, before the body is read, so a request whose type is not
    // supported is refused without touching the body.
    if (auto type = payloadType(request.headers); !type.fault.empty()) return type.fault;
    // All headers are kept, so commands can read their own and readPayload can look up the content
    // type again.
    invocation.headers = request.headers;
    return invocation;
}

// Fills invocation.payload and returns nullopt on success, or returns the fault. A JSON syntax
// error comes back with nlohmann::json's own message.
std::optional<std::string> readPayload(Invocation& invocation, std::string body) {
    PayloadType type = payloadType(invocation.headers);
    if (!type.fault.empty()) return type.fault;
    if (type.bytes) {
        invocation.payload = ByteBuffer{{body.begin(), body.end()}};
        return std::nullopt;
    }
    try {
        bool tooDeep = false;
        invocation.payload = parsePageJson(body, tooDeep);
        // Depth is reported through the flag rather than by an exception, so it is checked after
        // the call.
        if (tooDeep) return std::string(kPageJsonTooDeep);
    } catch (const nlohmann::json::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

ParsedInvocation parseInvocation(const SchemeRequest& request) {
    ParsedInvocation parsed = parseInvocationHead(request);
    // The payload is read only for a head that parsed; a payload fault replaces the invocation
    // with its message.
    if (auto* invocation = std::get_if<Invocation>(&parsed))
        if (auto fault = readPayload(*invocation, request.body)) return *fault;
    return parsed;
}

}  // namespace morvane
