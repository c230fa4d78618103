/*
 * Helpers shared by the private-scheme handlers: header lookup, plain-text responses, reason
 * phrases, and receiveBody, the single path by which a handler gets a body, whether it came with
 * the request or must be read on demand.
 */
#include "window/scheme.hpp"

#include <algorithm>
#include <cctype>

namespace morvane {

const std::string* findHeader(const HeaderList& headers, std::string_view name) {
    // Returns the first pair whose name matches ignoring ASCII case; the size check runs first so
    // std::equal never reads past name.
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(),
                       [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }))
            return &value;
    }
    return nullptr;
}

SchemeResponse plainText(int status, std::string body) {
    return {status, "", {{"content-type", "text/plain"}}, std::move(body)};
}

void receiveBody(SchemeRequest& request, std::size_t limit, BodyReceiver receive) {
    if (request.readBody) {
        // Moving the reader out and clearing the field means a second call never reaches it and
        // falls to the body field instead.
        BodyReader reader = std::move(request.readBody);
        request.readBody = nullptr;
        reader(limit, std::move(receive));
        return;
    }
    if (request.body.size() > limit) return receive(BodyStatus::TooLarge, {});
    receive(BodyStatus::Read, std::move(request.body));
}

std::string_view reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 413: return "Content Too Large";
        case 500: return "Internal Server Error";
        default: return "OK";
    }
}

}  // namespace morvane
