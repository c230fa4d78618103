#pragma once
// Requests and responses of the private URL schemes, free of any toolkit type.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// How reading a request body on demand ended.
enum class BodyStatus { Read, TooLarge, Unreadable };
using BodyReceiver = std::function<void(BodyStatus, std::string body)>;
// Reads the body without blocking the main thread, stopping once it passes limit bytes; receive is
// called once, on the main thread.
using BodyReader = std::function<void(std::size_t limit, BodyReceiver receive)>;

struct SchemeRequest {
    std::string method;  // upper case, e.g. "GET"
    std::string url;     // as the web view layer hands it over, e.g. "app://localhost/index.html"
    HeaderList headers;
    std::string body;       // the body when it came with the request
    BodyReader readBody{};  // else, where the body must be asked for (only once its headers were checked)
};

// The request's body through readBody when it has one, else its body field, under the same limit.
void receiveBody(SchemeRequest& request, std::size_t limit, BodyReceiver receive);

struct SchemeResponse {
    int status = 200;
    std::string reason;  // empty: the standard phrase for the status
    HeaderList headers;  // in order; names as given
    std::string body;
};

// A response of plain text, the form every error answer takes.
SchemeResponse plainText(int status, std::string body);

// Answers one request; may be called later and from any thread, exactly once.
using Responder = std::function<void(SchemeResponse)>;
using SchemeHandler = std::function<void(SchemeRequest, Responder)>;

// Case-insensitive header lookup; nullptr if absent.
const std::string* findHeader(const HeaderList& headers, std::string_view name);
// Standard reason phrase, "OK" where a code has none.
std::string_view reasonPhrase(int status);

}  // namespace morvane
