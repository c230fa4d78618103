/*
 * Bridges user messages from the web-process extension to a SchemeHandler. onUserMessage filters
 * by name and type, and toRequest turns the parameters into a POST request whose Origin is
 * replaced by the sending frame's URI. reply packs the handler's SchemeResponse into the (isay)
 * answer. Each message is wrapped in a PendingAnswer given reply and replyDropped.
 * connectInvocations keeps its own copy of the handler for the life of the signal connection.
 */
#include "window/gtk/web_extension/host_invoke_channel.hpp"

#include <cstring>
#include <memory>

#include "window/gtk/guarded.hpp"
#include "window/gtk/pending_answer.hpp"
#include "window/invoke_link.hpp"

namespace morvane::gtk {
namespace {

void reply(WebKitUserMessage* message, SchemeResponse response) {
    const std::string* type = findHeader(response.headers, "content-type");
    // The body is moved to the heap so GBytes can use it without copying; the free function
    // deletes it when the last reference drops.
    auto* body = new std::string(std::move(response.body));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer data) { delete static_cast<std::string*>(data); }, body);
    // A missing content-type header is sent as an empty string.
    GVariant* parameters = g_variant_new("(is@ay)", response.status, type ? type->c_str() : "",
                                         g_variant_new_from_bytes(G_VARIANT_TYPE_BYTESTRING, bytes, TRUE));
    // The variant keeps its own reference on the bytes, so ours is released here.
    g_bytes_unref(bytes);
    webkit_user_message_send_reply(message, webkit_user_message_new(kInvokeMessageName, parameters));
}

// A message no handler answered still gets the page an error.
void replyDropped(WebKitUserMessage* message) { reply(message, plainText(500, "the invocation was dropped")); }

SchemeRequest toRequest(GVariant* parameters) {
    SchemeRequest request;
    request.method = "POST";
    const char* url = nullptr;
    const char* frameUri = nullptr;
    GVariantIter* headers = nullptr;
    GVariant* body = nullptr;
    // &s borrows strings from parameters, which outlives this call; the headers iterator and body
    // are owned here and freed below.
    g_variant_get(parameters, "(&s&sa(ss)@ay)", &url, &frameUri, &headers, &body);
    request.url = url;
    const char* name = nullptr;
    const char* value = nullptr;
    while (g_variant_iter_next(headers, "(&s&s)", &name, &value))
        if (g_ascii_strcasecmp(name, "origin") != 0) request.headers.emplace_back(name, value);
    g_variant_iter_free(headers);
    // Who is calling is the engine's word, never the page's. Characters a URL cannot hold (a data:
    // document's markup) are escaped, so that every frame has an address the grants can judge.
    gchar* address = g_uri_escape_string(frameUri, G_URI_RESERVED_CHARS_ALLOWED_IN_PATH ":/?#[]@%", false);
    request.headers.emplace_back("Origin", address);
    g_free(address);
    gsize size = 0;
    // An element size of 1 reads the ay as raw bytes.
    const void* data = g_variant_get_fixed_array(body, &size, 1);
    request.body.assign(static_cast<const char*>(data), size);
    g_variant_unref(body);
    return request;
}

gboolean onUserMessage(WebKitWebView*, WebKitUserMessage* message, gpointer data) {
    // Returning false leaves messages with other names to other handlers.
    if (std::strcmp(webkit_user_message_get_name(message), kInvokeMessageName) != 0) return false;
    const auto& handler = *static_cast<const SchemeHandler*>(data);
    auto pending = std::make_shared<PendingAnswer<WebKitUserMessage>>(message, reply, replyDropped);
    GVariant* parameters = webkit_user_message_get_parameters(message);
    // A missing or wrongly typed payload is answered with 400, and the handler is not called.
    if (!parameters || !g_variant_is_of_type(parameters, G_VARIANT_TYPE(kInvokeMessageType))) {
        pending->answer(plainText(400, "malformed invocation message"));
        return true;
    }
    // The handler call runs inside guarded with a description. Returning true marks the message
    // handled even when the handler answers later through the responder.
    guarded("an invocation over the direct line", [&] { handler(toRequest(parameters), pending->responder()); });
    return true;
}

}  // namespace

void connectInvocations(WebKitWebView* view, SchemeHandler handler) {
    // The destroy notifier deletes the handler copy when the signal connection is released.
    g_signal_connect_data(
        view, "user-message-received", G_CALLBACK(onUserMessage), new SchemeHandler(std::move(handler)),
        [](gpointer data, GClosure*) { delete static_cast<SchemeHandler*>(data); }, GConnectFlags(0));
}

}  // namespace morvane::gtk
