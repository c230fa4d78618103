/*
 * Serves a web view's kAppScheme requests from an asset table. requestNameFromUrl turns a URL, in
 * the scheme's own form or its http form, into a request name, and assetKeyFor turns that name
 * into a normalized lookup key. handle tries the name with a few suffixes before falling back to
 * index.html, then types the body it found by sniffing its first bytes or by its extension. Every
 * response, 200 or 400, carries the origin from windowOrigin as its access-control-allow-origin
 * header.
 */
#include "content/app_scheme.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <cctype>
#include <vector>

#include "ground/percent_decode.hpp"
#include "ground/utf8.hpp"
#include "ground/log.hpp"

namespace morvane {

namespace {

constexpr std::string_view kLogTarget = "app-scheme";

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Replaces the HTTP form of the private scheme ("http://app.") by its own form ("app://").
std::string rewritePrivateHttpForm(std::string_view url) {
    const std::string httpForm = "http://" + std::string(kAppScheme) + ".";
    const std::string ownForm = std::string(kAppScheme) + "://";
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = url.find(httpForm, pos)) != std::string_view::npos; pos = hit + httpForm.size())
        out.append(url.substr(pos, hit - pos)).append(ownForm);
    out.append(url.substr(pos));
    return out;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// A drive ("C:") or share ("\\server\share", also written with "/") prefix at the start, or 0.
size_t windowsPrefixLength(std::string_view name) {
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return 2;
    if (name.size() >= 2 && isSeparator(name[0]) && isSeparator(name[1])) {
        size_t server = name.find_first_of("/\\", 2);
        // For "\\server\share\dir" the prefix ends at the third separator, so its length covers
        // "\\server\share". With no share part, the whole name counts as the prefix.
        if (server == std::string_view::npos) return name.size();
        size_t share = name.find_first_of("/\\", server + 1);
        return share == std::string_view::npos ? name.size() : share;
    }
    return 0;
}

bool matchesHtmlPattern(std::string_view body) {
    static constexpr std::array<std::string_view, 17> kPatterns = {
        "<!DOCTYPE HTML", "<HTML",  "<HEAD", "<SCRIPT", "<IFRAME", "<H1", "<DIV", "<FONT", "<TABLE", "<A",
        "<STYLE",         "<TITLE", "<B",    "<BODY",   "<BR",     "<P",  "<!--"};
    // Leading whitespace is skipped first, and a body of only whitespace is never HTML.
    size_t start = body.find_first_not_of("\t\n\f\r ");
    if (start == std::string_view::npos) return false;
    std::string_view rest = body.substr(start);
    for (std::string_view pattern : kPatterns) {
        if (rest.size() <= pattern.size()) continue;
        bool same = std::equal(pattern.begin(), pattern.end(), rest.begin(),
                               [](char p, char b) { return p == std::toupper(static_cast<unsigned char>(b)); });
        const char next = rest[pattern.size()];
        // The body is upper-cased for the comparison, so "<html>" matches. A tag must be followed
        // by a space or '>', so "<PRE>" does not match "<P". The size check above ensures that
        // next character exists.
        if (same && (next == ' ' || next == '>')) return true;
    }
    return false;
}

// Types recognised from the first bytes of a body; nullopt when nothing matches.
std::optional<std::string_view> sniff(std::string_view body) {
    struct Signature {
        std::string_view bytes;
        std::string_view type;
    };
    static constexpr std::array<Signature, 8> kSignatures = {{
        {std::string_view("\x89PNG\r\n\x1a\n", 8), "image/png"},
        {"wOFF", "application/font-woff"},
        {"wOF2", "application/font-woff"},
        {"\xFF\xD8\xFF", "image/jpeg"},
        {"GIF87a", "image/gif"},
        {"GIF89a", "image/gif"},
        {"%PDF-", "application/pdf"},
        {std::string_view("\x00\x00\x01\x00", 4), "image/vnd.microsoft.icon"},
    }};
    for (const auto& signature : kSignatures)
        if (startsWith(body, signature.bytes)) return signature.type;
    // WebP is "RIFF", then four bytes, then "WEBP" at offset 8, which is why at least 12 bytes are
    // needed.
    if (body.size() >= 12 && startsWith(body, "RIFF") && body.substr(8, 4) == "WEBP") return "image/webp";
    if (matchesHtmlPattern(body)) return "text/html";
    return std::nullopt;
}

std::string_view typeForExtension(std::string_view requestName) {
    const size_t dot = requestName.rfind('.');
    // With no dot, the whole name is taken as the extension, and any unknown extension, "readme"
    // for instance, is served as text/html.
    const std::string_view ext = dot == std::string_view::npos ? requestName : requestName.substr(dot + 1);
    struct Entry {
        std::string_view ext;
        std::string_view type;
    };
    static constexpr std::array<Entry, 16> kTypes = {{
        {"bin", "application/octet-stream"},
        {"css", "text/css"},
        {"less", "text/css"},
        {"sass", "text/css"},
        {"styl", "text/css"},
        {"csv", "text/csv"},
        {"html", "text/html"},
        {"ico", "image/vnd.microsoft.icon"},
        {"js", "text/javascript"},
        {"mjs", "text/javascript"},
        {"json", "application/json"},
        {"jsonld", "application/ld+json"},
        {"mp4", "video/mp4"},
        {"rtf", "application/rtf"},
        {"svg", "image/svg+xml"},
        {"txt", "text/plain"},
    }};
    for (const auto& entry : kTypes)
        if (entry.ext == ext) return entry.type;
    return "text/html";
}

}  // namespace

std::string windowOrigin(std::string_view startUrl, bool httpFormOfPrivateSchemes) {
    const size_t schemeEnd = startUrl.find("://");
    // Without "://", the origin defaults to the http form on localhost.
    if (schemeEnd == std::string_view::npos) return "http://" + std::string(kAppScheme) + ".localhost";
    const std::string_view scheme = startUrl.substr(0, schemeEnd);
    const std::string_view rest = startUrl.substr(schemeEnd + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (scheme == "http" || scheme == "https" || !httpFormOfPrivateSchemes)
        return std::string(scheme) + "://" + std::string(authority.substr(authority.find('@') + 1));
    return "http://" + std::string(scheme) + ".localhost";
}

std::string requestNameFromUrl(std::string_view rawUrl) {
    static const std::string httpForm = "http://" + std::string(kAppScheme) + ".";
    static const std::string origin = std::string(kAppScheme) + "://localhost";
    std::string rewritten;
    std::string_view url = rawUrl;
    // The copy is made only when the http form appears; rewritten keeps that copy alive for as
    // long as url views it.
    if (url.find(httpForm) != std::string_view::npos) url = rewritten = rewritePrivateHttpForm(rawUrl);
    url =
        url.substr(0, std::find_if(url.begin(), url.end(), [](char c) { return c == '?' || c == '#'; }) - url.begin());

    // The origin counts only as a whole: "app://localhostfoo/" is not ours.
    const bool ours = startsWith(url, origin) && (url.size() == origin.size() || url[origin.size()] == '/');
    // A URL for another origin yields an empty path and is therefore served index.html.
    std::string_view path = ours ? url.substr(origin.size()) : std::string_view();
    // One trailing slash is dropped, so "/docs/" asks for "docs".
    if (endsWith(path, "/")) path.remove_suffix(1);
    if (path.empty()) return "index.html";
    // The path starts with "/", which decoding leaves alone; most requests need neither decoding nor repair.
    if (path.find('%') == std::string_view::npos) return toValidUtf8(path.substr(1));
    return toValidUtf8(percentDecode(path.substr(1)));
}

std::string assetKeyFor(std::string_view requestName) {
    const size_t prefixLength = windowsPrefixLength(requestName);
    // A name is rooted when a separator follows its drive or share prefix, or, when it has no
    // prefix, when it starts with a separator.
    const bool rooted = prefixLength > 0 ? (requestName.size() > prefixLength && isSeparator(requestName[prefixLength]))
                                         : (!requestName.empty() && isSeparator(requestName[0]));
    std::string key;
    key.reserve(requestName.size() + 2);
    std::string_view rest = requestName;
    // Only a rooted, prefixed name keeps its prefix in the key. An unrooted "C:x" becomes the
    // plain key "/C:x".
    if (prefixLength > 0 && rooted) {
        key.append(requestName.substr(0, prefixLength));
        rest.remove_prefix(prefixLength);
    }
    // This step gives every key a leading '/'. "a/./b//c/" becomes "/a/b/c", and "C:\x\y" becomes
    // "C:/x/y".
    if (!rooted || isSeparator(rest.empty() ? '\0' : rest[0])) key += '/';

    // Components after the root: separators in runs count as one, "." is dropped, ".." is kept.
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && isSeparator(rest[i])) ++i;
        size_t end = i;
        while (end < rest.size() && !isSeparator(rest[end])) ++end;
        const std::string_view component = rest.substr(i, end - i);
        if (!component.empty() && component != ".") key.append(component).append("/");
        i = end;
    }
    // The trailing '/' is removed unless the key is the root "/" alone, which is what an empty
    // name produces.
    if (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

std::string_view contentTypeFor(std::string_view body, std::string_view requestName) {
    // SVG names skip sniffing, so an SVG body that begins like HTML, with "<!--" for example, is
    // still typed by its extension.
    if (!endsWith(requestName, ".svg"))
        if (auto sniffed = sniff(body); sniffed && *sniffed != "text/plain") return *sniffed;
    return typeForExtension(requestName);
}

SchemeResponse AppSchemeHandler::handle(const SchemeRequest& request) const {
    const std::string name = requestNameFromUrl(request.url);
    // For the name "docs", the candidates are "docs", "docs.html", "docs/index.html", and finally
    // "index.html" itself. The fourth entry's suffix is never used.
    static constexpr std::array<std::string_view, 4> kFallbackSuffixes = {"", ".html", "/index.html", ""};

    for (size_t i = 0; i < kFallbackSuffixes.size(); ++i) {
        const bool last = i + 1 == kFallbackSuffixes.size();
        const std::string candidate = last ? std::string("index.html") : name + kFallbackSuffixes[i].data();
        if (i > 0) log::debug(kLogTarget, "Asset `" + name + "` not found; fallback to " + candidate);
        const std::string key = assetKeyFor(candidate);
        std::optional<std::string> bytes = assets_.get(key);
        if (!bytes) continue;

        // Only HTML bodies pass through toValidUtf8; every other asset is returned byte for byte.
        std::string body = endsWith(key, ".html") ? toValidUtf8(std::move(*bytes)) : std::move(*bytes);
        // A fallback page is typed by its own name, so a missing "x.svg" is not HTML labelled as SVG.
        const std::string_view type = contentTypeFor(body, i == 0 ? name : candidate);
        return {200,
                "OK",
                {{"access-control-allow-origin", windowOrigin_}, {"content-type", std::string(type)}},
                std::move(body)};
    }

    const std::string error = "asset not found: " + name;
    log::error(kLogTarget, error);
    // When no candidate exists, not even index.html, the reply is a 400 with the message as its
    // plain-text body.
    return {
        400, "Bad Request", {{"content-type", "text/plain"}, {"access-control-allow-origin", windowOrigin_}}, error};
}

SchemeHandler AppSchemeHandler::forWebView(const AssetTable& assets, std::string windowOrigin) {
    // The returned callback shares ownership of the handler, keeping it alive as long as any copy
    // exists; each request is answered synchronously through respond.
    auto handler = std::make_shared<const AppSchemeHandler>(assets, std::move(windowOrigin));
    return [handler](SchemeRequest request, Responder respond) { respond(handler->handle(request)); };
}

}  // namespace morvane
