/*
 * Validates and splits an absolute URL by peeling off, in order, the fragment, then the query,
 * then an optional "//" authority, and leaving the rest as the path. Each piece is checked against
 * RFC 3986 character classes through keepsTo. Scheme and host come back lower-cased, and the path
 * stays percent-encoded. Any bad character, malformed escape or non-digit port makes the whole
 * parse nullopt.
 */
#include "bridge/url_text.hpp"

#include <algorithm>
#include <cctype>

namespace morvane {
namespace {

// Character classes of RFC 3986, which every accepted URL must keep to.
bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(unsigned char c) {
    return std::string_view("!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

// Whether every character of text is unreserved, a sub-delimiter, one of extra, or a complete %XX escape.
bool keepsTo(std::string_view text, std::string_view extra) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // An escape needs two hex digits after the '%'. "%41" passes and i += 2 skips its
            // digits, while a trailing "%4" or "%zz" fails.
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                return false;
            i += 2;
        } else if (!isUnreserved(c) && !isSubDelim(c) && extra.find(static_cast<char>(c)) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool isScheme(std::string_view text) {
    // A scheme must start with a letter, so "1app" is refused, and so is an empty scheme from text
    // that begins with ':'.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

// "[...]" with the characters an IPv6 or future address literal may hold.
bool isAddressLiteral(std::string_view host) {
    if (host.size() < 2 || host.front() != '[' || host.back() != ']') return false;
    // Inside the brackets only unreserved characters, sub-delimiters and ':' pass; the separate
    // '%' check refuses even complete escapes there.
    return keepsTo(host.substr(1, host.size() - 2), ":") && host.find('%') == std::string_view::npos;
}

std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

}  // namespace

std::optional<UrlParts> parseAbsoluteUrl(std::string_view text) {
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || !isScheme(text.substr(0, colon))) return std::nullopt;
    UrlParts parts;
    parts.scheme = lower(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);

    // The fragment is split off first, so a '?' inside it stays part of it. A second '#' fails,
    // because '#' is not in the fragment's allowed set.
    std::size_t fragment = rest.find('#');
    if (fragment != std::string_view::npos) {
        if (!keepsTo(rest.substr(fragment + 1), ":@/?")) return std::nullopt;
        rest = rest.substr(0, fragment);
    }
    std::size_t query = rest.find('?');
    if (query != std::string_view::npos) {
        if (!keepsTo(rest.substr(query + 1), ":@/?")) return std::nullopt;
        rest = rest.substr(0, query);
    }

    if (rest.starts_with("//")) {
        std::size_t pathStart = rest.find('/', 2);
        std::string_view authority =
            rest.substr(2, pathStart == std::string_view::npos ? std::string_view::npos : pathStart - 2);
        rest = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
        // The last '@' ends the user info, which may hold ':' as in "user:pw@".
        if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
            if (!keepsTo(authority.substr(0, at), ":")) return std::nullopt;
            authority = authority.substr(at + 1);
        }
        std::string_view host = authority;
        std::size_t portColon = authority.rfind(':');
        // A colon splits off the port only if no ']' follows it, so the colons of "[::1]" stay in
        // the host and "[::1]:8080" gives port "8080". An empty port after the colon passes, since
        // all_of holds on no characters.
        if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
            host = authority.substr(0, portColon);
            parts.port = std::string(authority.substr(portColon + 1));
            if (!std::all_of(parts.port.begin(), parts.port.end(), [](unsigned char c) { return std::isdigit(c); }))
                return std::nullopt;
        }
        if (!isAddressLiteral(host) && !keepsTo(host, "")) return std::nullopt;
        parts.host = lower(host);
    }
    // Without "//" the whole rest is the path, so "about:blank" yields path "blank" and an empty
    // host.
    if (!keepsTo(rest, ":@/")) return std::nullopt;
    parts.path = std::string(rest);
    return parts;
}

}  // namespace morvane
