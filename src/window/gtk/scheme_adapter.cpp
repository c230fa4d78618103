/*
 * Connects WebKit custom-scheme requests to the program's SchemeHandler. serveSchemeRequest wraps
 * each request in a PendingAnswer that replies through finish or ends it through endDropped. The
 * handler receives the request converted by toSchemeRequest, along with a responder. The body is
 * read only when the handler calls readBody: one BodyRead is handed back and forth between
 * readNextChunk and onChunk across async reads, until the stream ends, fails or goes past the
 * limit. finish turns the status, reason, headers and body into a WebKit response.
 */
#include "window/gtk/scheme_adapter.hpp"

#include <libsoup/soup.h>

#include <memory>

#include "window/gtk/gobject_ptr.hpp"
#include "window/gtk/guarded.hpp"
#include "window/gtk/pending_answer.hpp"

namespace morvane::gtk {

namespace {

// Each async read asks for at most 256 KiB, which bounds how much work one main-loop step does.
constexpr gsize kBodyChunk = 256 * 1024;

// One body being read chunk by chunk on the main loop, so that a large body never stalls it.
struct BodyRead {
    std::shared_ptr<WebKitURISchemeRequest> request;  // the stream belongs to the request
    GObjectPtr<GInputStream> stream;
    std::size_t limit;
    BodyReceiver receive;
    std::string body;

    void finish(BodyStatus status) {
        guarded("handling a request body",
                [&] { receive(status, status == BodyStatus::Read ? std::move(body) : std::string()); });
    }
};

// Declared ahead because onChunk and readNextChunk call each other.
void readNextChunk(std::unique_ptr<BodyRead> read);

void onChunk(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes back the state that readNextChunk released; if this callback returns without
    // scheduling another read, the state is deleted here.
    std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
    GError* error = nullptr;
    GBytes* chunk = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
    if (!chunk) {
        g_clear_error(&error);
        return read->finish(BodyStatus::Unreadable);
    }
    gsize size = 0;
    const auto* bytes = static_cast<const char*>(g_bytes_get_data(chunk, &size));
    // A zero-byte read marks the end of the stream, so the body gathered so far is complete.
    if (size == 0) {
        g_bytes_unref(chunk);
        return read->finish(BodyStatus::Read);
    }
    // Comparing against the room left avoids overflow, and body.size() never passes limit. With
    // limit 100, 90 bytes held and a 20-byte chunk, 20 > 10 gives TooLarge.
    if (size > read->limit - read->body.size()) {
        g_bytes_unref(chunk);
        return read->finish(BodyStatus::TooLarge);
    }
    read->body.append(bytes, size);
    g_bytes_unref(chunk);
    readNextChunk(std::move(read));
}

void readNextChunk(std::unique_ptr<BodyRead> read) {
    GInputStream* stream = read->stream.get();
    // The released pointer travels as the callback data, and onChunk takes ownership of it again.
    g_input_stream_read_bytes_async(stream, kBodyChunk, G_PRIORITY_DEFAULT, nullptr, onChunk, read.release());
}

// The engine's body accessor is only reached through this, once the handler asks for the body.
BodyReader bodyReaderOf(WebKitURISchemeRequest* request) {
    // This extra reference lives as long as the reader or any BodyRead, so the body can be read
    // after serveSchemeRequest has returned.
    std::shared_ptr<WebKitURISchemeRequest> held(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)), g_object_unref);
    return [held](std::size_t limit, BodyReceiver receive) {
        GInputStream* stream = webkit_uri_scheme_request_get_http_body(held.get());
        // A request with no body stream counts as an empty body that was read.
        if (!stream) return receive(BodyStatus::Read, {});
        readNextChunk(std::make_unique<BodyRead>(
            BodyRead{held, GObjectPtr<GInputStream>::adopt(stream), limit, std::move(receive), {}}));
    };
}

SchemeRequest toSchemeRequest(WebKitURISchemeRequest* request) {
    SchemeRequest out;
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    // A missing method becomes GET and a missing URI becomes an empty URL.
    out.method = method ? method : "GET";
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    out.url = uri ? uri : "";
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        SoupMessageHeadersIter iter;
        soup_message_headers_iter_init(&iter, headers);
        const char* name;
        const char* value;
        while (soup_message_headers_iter_next(&iter, &name, &value)) out.headers.emplace_back(name, value);
    }
    // Nothing is read here; reading waits for the handler.
    out.readBody = bodyReaderOf(request);
    return out;
}

void finish(WebKitURISchemeRequest* request, SchemeResponse response) {
    // The body moves into the stream without a copy.
    auto* body = new std::string(std::move(response.body));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer data) { delete static_cast<std::string*>(data); }, body);
    auto stream = GObjectPtr<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes));
    auto reply = GObjectPtr<WebKitURISchemeResponse>::adopt(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(bytes))));
    // The size is taken before this local reference is dropped; the memory stream holds its own
    // reference.
    g_bytes_unref(bytes);

    // An empty reason falls back to the standard phrase for the status.
    const std::string reason = response.reason.empty() ? std::string(reasonPhrase(response.status)) : response.reason;
    webkit_uri_scheme_response_set_status(reply.get(), static_cast<guint>(response.status), reason.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : response.headers) {
        soup_message_headers_append(headers, name.c_str(), value.c_str());
        // Matched case-insensitively; if the header appears more than once, the last value sets
        // the content type.
        if (g_ascii_strcasecmp(name.c_str(), "content-type") == 0)
            webkit_uri_scheme_response_set_content_type(reply.get(), value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(reply.get(), headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, reply.get());
}

// A request no handler answered is ended with an error.
void endDropped(WebKitURISchemeRequest* request) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CANCELLED, "request dropped");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

}  // namespace

void serveSchemeRequest(WebKitURISchemeRequest* request, const SchemeHandler& handler) {
    // The pending answer holds a reference to the request; if every responder goes away without
    // answering, endDropped ends the request.
    auto pending = std::make_shared<PendingAnswer<WebKitURISchemeRequest>>(request, finish, endDropped);
    guarded("serving a scheme request", [&] {
        try {
            handler(toSchemeRequest(request), pending->responder());
        } catch (...) {
            // If the handler already answered before throwing, this 500 is ignored as a second
            // answer.
            pending->answer(plainText(500, "the request could not be handled"));
            throw;  // logged by guarded
        }
    });
}

}  // namespace morvane::gtk
