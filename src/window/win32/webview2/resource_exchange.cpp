#include "window/win32/webview2/resource_exchange.hpp"

#include <shlwapi.h>

#include <cctype>

#include "window/win32/wide_text.hpp"

namespace morvane::webview2 {

std::string toSchemeForm(std::string_view url, std::string_view scheme) {
    const std::string prefix = "http://" + std::string(scheme) + ".";
    const std::string replacement = std::string(scheme) + "://";
    std::string out;
    for (size_t pos = 0;;) {
        const size_t found = url.find(prefix, pos);
        if (found == std::string_view::npos) {
            out.append(url.substr(pos));
            return out;
        }
        out.append(url.substr(pos, found - pos));
        out += replacement;
        pos = found + prefix.size();
    }
}

std::string toHttpForm(std::string_view url, std::string_view scheme) {
    const std::string prefix = std::string(scheme) + "://localhost";
    if (!url.starts_with(prefix)) return std::string(url);
    return "http://" + std::string(scheme) + ".localhost" + std::string(url.substr(prefix.size()));
}

SchemeRequest readRequest(ICoreWebView2WebResourceRequest& request) {
    SchemeRequest out;
    CoTaskString method, uri;
    if (SUCCEEDED(request.get_Method(method.put()))) out.method = narrow(method.get());
    // A method that could not be read, or that came back empty, is taken as GET.
    if (out.method.empty()) out.method = "GET";
    if (SUCCEEDED(request.get_Uri(uri.put()))) out.url = narrow(uri.get());

    ComRef<ICoreWebView2HttpRequestHeaders> headers;
    ComRef<ICoreWebView2HttpHeadersCollectionIterator> iterator;
    if (SUCCEEDED(request.get_Headers(headers.put())) && headers && SUCCEEDED(headers->GetIterator(iterator.put())) &&
        iterator) {
        BOOL has = FALSE;
        while (SUCCEEDED(iterator->get_HasCurrentHeader(&has)) && has) {
            CoTaskString name, value;
            if (SUCCEEDED(iterator->GetCurrentHeader(name.put(), value.put())))
                out.headers.emplace_back(narrow(name.get()), narrow(value.get()));
            BOOL next = FALSE;
            if (FAILED(iterator->MoveNext(&next)) || !next) break;
        }
    }

    ComRef<IStream> body;
    if (SUCCEEDED(request.get_Content(body.put())) && body) {
        char buffer[16384];
        ULONG read = 0;
        while (SUCCEEDED(body->Read(buffer, sizeof buffer, &read)) && read > 0) out.body.append(buffer, read);
    }
    return out;
}

std::wstring headerLines(const HeaderList& headers) {
    std::string lines;
    for (const auto& [name, value] : headers) {
        // Names are lower-cased and each header ends in a newline, so ("Content-Type",
        // "text/plain") becomes "content-type: text/plain\n".
        for (char c : name) lines += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        lines += ": ";
        lines += value;
        lines += '\n';
    }
    return widen(lines);
}

ComRef<ICoreWebView2WebResourceResponse> makeResponse(ICoreWebView2Environment& environment,
                                                      const SchemeResponse& response) {
    // An empty body goes as no stream at all.
    ComRef<IStream> body;
    if (!response.body.empty())
        body = ComRef<IStream>::adopt(SHCreateMemStream(reinterpret_cast<const BYTE*>(response.body.data()),
                                                        static_cast<UINT>(response.body.size())));
    // An empty reason falls back to the standard phrase, which is "OK" for codes that reasonPhrase
    // does not list.
    const std::wstring reason = widen(response.reason.empty() ? reasonPhrase(response.status) : response.reason);
    const std::wstring lines = headerLines(response.headers);
    ComRef<ICoreWebView2WebResourceResponse> out;
    if (SUCCEEDED(environment.CreateWebResourceResponse(body.get(), response.status, reason.c_str(), lines.c_str(),
                                                        out.put())) &&
        out)
        return out;
    // If the response cannot be built, a bodiless 400 is returned in its place; out may still be
    // empty if that call fails too.
    environment.CreateWebResourceResponse(nullptr, 400, L"Bad Request", nullptr, out.put());
    return out;
}

}  // namespace morvane::webview2
