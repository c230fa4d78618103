#pragma once
// Requests and responses of the private URL schemes, free of any toolkit type.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct SchemeRequest {
    std::string method;  // upper case, e.g. "GET"
    std::string url;     // as the web view layer hands it over, e.g. "app://localhost/index.html"
    HeaderList headers;
    std::string body;
};

struct SchemeResponse {
    int status = 200;
    std::string reason;  // empty: the standard phrase for the status
    HeaderList headers;  // in order; names as given
    std::string body;
};

// Answers one request; may be called later and from any thread, exactly once.
using Responder = std::function<void(SchemeResponse)>;
using SchemeHandler = std::function<void(SchemeRequest, Responder)>;

// Case-insensitive header lookup; nullptr if absent.
const std::string* findHeader(const HeaderList& headers, std::string_view name);
// Standard reason phrase, "OK" where a code has none.
std::string_view reasonPhrase(int status);

}  // namespace morvane
