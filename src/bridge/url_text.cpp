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

// Length of the valid UTF-8 sequence starting at bytes[i], or 0 if it is not one.
std::size_t validSequenceLength(std::string_view bytes, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;     // no overlong forms
        if (lead == 0xED) high = 0x9F;    // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;    // nothing past U+10FFFF
    } else return 0;
    if (i + length > bytes.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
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

std::string percentDecodeLossy(std::string_view text) {
    std::string decoded(text);
    decoded.push_back('\0');
    const char* end = uriUnescapeInPlaceExA(decoded.data(), URI_FALSE, URI_BR_DONT_TOUCH);
    decoded.resize(static_cast<std::size_t>(end - decoded.data()));
    return utf8Lossy(decoded);
}

std::string utf8Lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = validSequenceLength(bytes, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace morvane
