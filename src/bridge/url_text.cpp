#include "bridge/url_text.hpp"

#include <uriparser/Uri.h>

#include <algorithm>
#include <cctype>

namespace morvane {
namespace {

std::string rangeText(const UriTextRangeA& range) {
    if (range.first == nullptr || range.afterLast == nullptr) return {};
    return std::string(range.first, range.afterLast);
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::optional<UrlParts> parseAbsoluteUrl(std::string_view text) {
    std::string owned(text);
    UriUriA uri;
    const char* errorPos = nullptr;
    if (uriParseSingleUriA(&uri, owned.c_str(), &errorPos) != URI_SUCCESS) return std::nullopt;
    UrlParts parts;
    parts.scheme = lower(rangeText(uri.scheme));
    parts.host = lower(rangeText(uri.hostText));
    parts.port = rangeText(uri.portText);
    for (const UriPathSegmentA* segment = uri.pathHead; segment != nullptr; segment = segment->next) {
        if (segment != uri.pathHead || uri.absolutePath || uri.hostText.first != nullptr) parts.path += '/';
        parts.path += rangeText(segment->text);
    }
    uriFreeUriMembersA(&uri);
    if (parts.scheme.empty()) return std::nullopt;
    return parts;
}

}  // namespace morvane
