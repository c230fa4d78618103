#include "window/gtk/scheme_adapter.hpp"

#include <libsoup/soup.h>

#include <atomic>
#include <memory>

namespace morvane::gtk {

namespace {

SchemeRequest toSchemeRequest(WebKitURISchemeRequest* request) {
    SchemeRequest out;
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    out.method = method ? method : "GET";
    out.url = webkit_uri_scheme_request_get_uri(request);
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        SoupMessageHeadersIter iter;
        soup_message_headers_iter_init(&iter, headers);
        const char* name;
        const char* value;
        while (soup_message_headers_iter_next(&iter, &name, &value)) out.headers.emplace_back(name, value);
    }
    if (GInputStream* body = webkit_uri_scheme_request_get_http_body(request)) {
        char buffer[16384];
        gssize read;
        while ((read = g_input_stream_read(body, buffer, sizeof buffer, nullptr, nullptr)) > 0)
            out.body.append(buffer, static_cast<size_t>(read));
        g_object_unref(body);
    }
    return out;
}

void finish(WebKitURISchemeRequest* request, SchemeResponse response) {
    // The body moves into the stream without a copy.
    auto* body = new std::string(std::move(response.body));
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                               [](gpointer data) { delete static_cast<std::string*>(data); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* reply = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    g_bytes_unref(bytes);
    g_object_unref(stream);

    const std::string reason = response.reason.empty() ? std::string(reasonPhrase(response.status)) : response.reason;
    webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), reason.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : response.headers) {
        soup_message_headers_append(headers, name.c_str(), value.c_str());
        if (g_ascii_strcasecmp(name.c_str(), "content-type") == 0)
            webkit_uri_scheme_response_set_content_type(reply, value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, reply);
    g_object_unref(reply);
}

// Owns one pending request. If every copy of the responder goes without answering, the request is
// ended with an error so that the page is never left waiting on a leaked request.
class PendingRequest {
public:
    explicit PendingRequest(WebKitURISchemeRequest* request) : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))) {}
    ~PendingRequest() {
        if (answered_.exchange(true)) return;
        WebKitURISchemeRequest* request = request_;
        g_main_context_invoke(nullptr, +[](gpointer data) -> gboolean {
            auto* req = static_cast<WebKitURISchemeRequest*>(data);
            GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CANCELLED, "request dropped");
            webkit_uri_scheme_request_finish_error(req, error);
            g_error_free(error);
            g_object_unref(req);
            return G_SOURCE_REMOVE;
        }, request);
    }
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

    void answer(SchemeResponse response) {
        if (answered_.exchange(true)) return;  // a second answer is ignored
        struct Job {
            WebKitURISchemeRequest* request;
            SchemeResponse response;
        };
        auto* job = new Job{request_, std::move(response)};
        g_main_context_invoke(nullptr, +[](gpointer data) -> gboolean {
            std::unique_ptr<Job> owned(static_cast<Job*>(data));
            finish(owned->request, std::move(owned->response));
            g_object_unref(owned->request);
            return G_SOURCE_REMOVE;
        }, job);
    }

private:
    WebKitURISchemeRequest* request_;
    std::atomic<bool> answered_{false};
};

}  // namespace

void serveSchemeRequest(WebKitURISchemeRequest* request, const SchemeHandler& handler) {
    auto pending = std::make_shared<PendingRequest>(request);
    handler(toSchemeRequest(request), [pending](SchemeResponse response) { pending->answer(std::move(response)); });
}

}  // namespace morvane::gtk
