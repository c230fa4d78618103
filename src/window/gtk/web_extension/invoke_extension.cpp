// Runs inside the engine's web processes. Puts the invocation link on every document's window and
// carries each call to the host as a user message, naming the frame that made it; the host's answer
// goes back only to the document that asked.
#include <webkit2/webkit-web-extension.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "window/invoke_link.hpp"

namespace {

using morvane::kInvokeAnswerType;
using morvane::kInvokeLinkName;
using morvane::kInvokeMessageName;

// The document each frame shows, by frame id: bumped on every new document, so an answer for an
// older one (or for a frame that is gone) is dropped.
std::unordered_map<guint64, std::uint64_t> frameDocuments;
std::uint64_t documentsSeen = 0;

std::uint64_t currentDocument(guint64 frameId) {
    auto found = frameDocuments.find(frameId);
    return found == frameDocuments.end() ? 0 : found->second;
}

// What one document's link function is bound to.
struct Binding {
    GWeakRef page;
    GWeakRef frame;
    std::uint64_t document;
};

struct Call {
    guint64 frame;
    std::uint64_t document;
    JSCValue* onAnswer;
};

void freeBinding(gpointer data) {
    auto* binding = static_cast<Binding*>(data);
    g_weak_ref_clear(&binding->page);
    g_weak_ref_clear(&binding->frame);
    delete binding;
}

void throwTypeError(const char* text) {
    if (JSCContext* context = jsc_context_get_current()) jsc_context_throw_with_name(context, "TypeError", text);
}

// More than a request could sensibly carry; refused before any is read.
constexpr std::int32_t kMaxHeaders = 256;

// The [name, value] pairs as a(ss); nullptr (with a TypeError thrown) if they are anything else.
GVariant* headerList(JSCValue* pairs) {
    JSCValue* lengthValue = jsc_value_object_get_property(pairs, "length");
    const std::int32_t length = jsc_value_to_int32(lengthValue);
    g_object_unref(lengthValue);
    if (length < 0 || length > kMaxHeaders) return throwTypeError("too many headers"), nullptr;
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ss)"));
    for (std::int32_t i = 0; i < length; ++i) {
        JSCValue* pair = jsc_value_object_get_property_at_index(pairs, static_cast<guint>(i));
        if (!jsc_value_is_array(pair)) {
            g_object_unref(pair);
            g_variant_builder_clear(&builder);
            return throwTypeError("each header must be [name, value]"), nullptr;
        }
        JSCValue* name = jsc_value_object_get_property_at_index(pair, 0);
        JSCValue* value = jsc_value_object_get_property_at_index(pair, 1);
        gchar* nameText = jsc_value_to_string(name);
        gchar* valueText = jsc_value_to_string(value);
        g_variant_builder_add(&builder, "(ss)", nameText ? nameText : "", valueText ? valueText : "");
        g_free(nameText);
        g_free(valueText);
        g_object_unref(value);
        g_object_unref(name);
        g_object_unref(pair);
    }
    return g_variant_builder_end(&builder);
}

// The body exactly as given: a string as its UTF-8 bytes, a byte view or buffer byte for byte.
GVariant* bodyBytes(JSCValue* body) {
    GBytes* bytes = nullptr;
    if (jsc_value_is_typed_array(body)) {
        const void* data = jsc_value_typed_array_get_data(body, nullptr);
        bytes = g_bytes_new(data, jsc_value_typed_array_get_size(body));
    } else if (jsc_value_is_array_buffer(body)) {
        gsize size = 0;
        const void* data = jsc_value_array_buffer_get_data(body, &size);
        bytes = g_bytes_new(data, size);
    } else {
        bytes = jsc_value_to_string_as_bytes(body);
    }
    GVariant* variant = g_variant_new_from_bytes(G_VARIANT_TYPE_BYTESTRING, bytes, TRUE);
    g_bytes_unref(bytes);
    return variant;
}

void callBack(JSCValue* onAnswer, int status, const char* contentType, GVariant* body) {
    JSCContext* context = jsc_value_get_context(onAnswer);
    JSCValue* buffer;
    if (body) {
        gsize size = 0;
        const void* data = g_variant_get_fixed_array(body, &size, 1);
        // Allocated by the engine: it refuses buffers over memory it does not own.
        JSCValue* bytes = jsc_value_new_typed_array(context, JSC_TYPED_ARRAY_UINT8, size);
        if (size) std::memcpy(jsc_value_typed_array_get_data(bytes, nullptr), data, size);
        buffer = jsc_value_typed_array_get_buffer(bytes);
        g_object_unref(bytes);
    } else {
        buffer = jsc_value_new_undefined(context);
    }
    JSCValue* result = jsc_value_function_call(onAnswer, G_TYPE_INT, status, G_TYPE_STRING, contentType, JSC_TYPE_VALUE,
                                               buffer, G_TYPE_NONE);
    if (result) g_object_unref(result);
    g_object_unref(buffer);
    jsc_context_clear_exception(context);  // the page's own fault, reported by the page
}

void onReply(GObject* source, GAsyncResult* result, gpointer data) {
    Call* call = static_cast<Call*>(data);
    GError* error = nullptr;
    WebKitUserMessage* reply = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(source), result, &error);
    // A reload or navigation replaced the document that asked: its answer goes nowhere.
    if (currentDocument(call->frame) == call->document) {
        GVariant* parameters = reply ? webkit_user_message_get_parameters(reply) : nullptr;
        if (parameters && g_variant_is_of_type(parameters, G_VARIANT_TYPE(kInvokeAnswerType))) {
            gint32 status = 0;
            const char* contentType = nullptr;
            GVariant* body = nullptr;
            g_variant_get(parameters, "(i&s@ay)", &status, &contentType, &body);
            callBack(call->onAnswer, status, contentType, body);
            g_variant_unref(body);
        } else {
            callBack(call->onAnswer, 0, error ? error->message : "malformed answer", nullptr);
        }
    }
    if (reply) g_object_unref(reply);
    if (error) g_error_free(error);
    g_object_unref(call->onAnswer);
    delete call;
}

void link(GPtrArray* args, gpointer data) {
    auto* binding = static_cast<Binding*>(data);
    if (args->len != 4) return throwTypeError("link takes (url, headers, body, onAnswer)");
    auto* url = static_cast<JSCValue*>(args->pdata[0]);
    auto* headers = static_cast<JSCValue*>(args->pdata[1]);
    auto* body = static_cast<JSCValue*>(args->pdata[2]);
    auto* onAnswer = static_cast<JSCValue*>(args->pdata[3]);
    if (!jsc_value_is_string(url)) return throwTypeError("url must be a string");
    if (!jsc_value_is_array(headers)) return throwTypeError("headers must be a list of [name, value]");
    if (!jsc_value_is_string(body) && !jsc_value_is_typed_array(body) && !jsc_value_is_array_buffer(body))
        return throwTypeError("body must be a string or bytes");
    if (!jsc_value_is_function(onAnswer)) return throwTypeError("onAnswer must be a function");

    auto* page = static_cast<WebKitWebPage*>(g_weak_ref_get(&binding->page));
    auto* frame = static_cast<WebKitFrame*>(g_weak_ref_get(&binding->frame));
    if (!page || !frame || currentDocument(webkit_frame_get_id(frame)) != binding->document) {
        if (page) g_object_unref(page);
        if (frame) g_object_unref(frame);
        return throwTypeError("the document is gone");
    }
    GVariant* headerVariant = headerList(headers);
    if (!headerVariant) {
        g_object_unref(frame);
        g_object_unref(page);
        return;
    }
    gchar* urlText = jsc_value_to_string(url);
    const char* frameUri = webkit_frame_get_uri(frame);
    GVariant* parameters =
        g_variant_new("(ss@a(ss)@ay)", urlText, frameUri ? frameUri : "", headerVariant, bodyBytes(body));
    g_free(urlText);

    auto* call = new Call{webkit_frame_get_id(frame), binding->document, JSC_VALUE(g_object_ref(onAnswer))};
    webkit_web_page_send_message_to_view(page, webkit_user_message_new(kInvokeMessageName, parameters), nullptr,
                                         onReply, call);
    g_object_unref(frame);
    g_object_unref(page);
}

void onWindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
    const guint64 frameId = webkit_frame_get_id(frame);
    if (frameDocuments.find(frameId) == frameDocuments.end())
        g_object_weak_ref(
            G_OBJECT(frame), [](gpointer id, GObject*) { frameDocuments.erase(GPOINTER_TO_SIZE(id)); },
            GSIZE_TO_POINTER(frameId));
    const std::uint64_t document = frameDocuments[frameId] = ++documentsSeen;

    auto* binding = new Binding{{}, {}, document};
    g_weak_ref_init(&binding->page, page);
    g_weak_ref_init(&binding->frame, frame);
    JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
    JSCValue* function =
        jsc_value_new_function_variadic(context, kInvokeLinkName, G_CALLBACK(link), binding, freeBinding, G_TYPE_NONE);
    JSCValue* global = jsc_context_get_global_object(context);
    // Not enumerable; replaceable like any other global the page relies on.
    jsc_value_object_define_property_data(
        global, kInvokeLinkName, JSCValuePropertyFlags(JSC_VALUE_PROPERTY_CONFIGURABLE | JSC_VALUE_PROPERTY_WRITABLE),
        function);
    g_object_unref(global);
    g_object_unref(function);
    g_object_unref(context);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension*) {
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(onWindowObjectCleared),
                     nullptr);
}
