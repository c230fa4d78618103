/*
 * Handles invocations that a page posts as message text instead of over the IPC scheme, and builds
 * the scripts that carry answers back into the page. handlePageMessage parses the text with the
 * nesting limit. It silently drops anything without numeric callback ids or an accepted invoke
 * key, then builds an Invocation and hands it to the dispatcher. The dispatcher's completion turns
 * the result into a script through answerScript and passes it to runInPage. Plain values and
 * errors call the page's _<id> function inline. Resolved objects, arrays and bytes are pushed into
 * the ChannelQueue, and the page is told to fetch them.
 */
#include "bridge/page_messages.hpp"

#include "bridge/ipc_protocol.hpp"
#include "bridge/page_json.hpp"

namespace morvane {
namespace {

using nlohmann::json;

// The output is compact and ASCII-only, and invalid UTF-8 is replaced rather than thrown on,
// because the text is pasted straight into script source.
std::string literal(const json& value) { return value.dump(-1, ' ', true, json::error_handler_t::replace); }

// The script calls the global function _<id>, for example window['_7'] for id 7. If that function
// is absent, it logs a warning instead of calling it.
std::string callScript(std::uint32_t id, const std::string& valueExpression) {
    std::string name = "_" + std::to_string(id);
    return "(function(){var f=window['" + name + "'];if(typeof f==='function'){f(" + valueExpression +
           ");}else{console.warn('[morvane] no callback " + std::to_string(id) +
           " for an answer; the page was probably reloaded');}})();";
}

// The bytes become a JSON number array inside a Uint8Array, so {1,2} yields new
// Uint8Array([1,2]).buffer, an ArrayBuffer.
std::string bytesExpression(const ByteBuffer& buffer) {
    return "new Uint8Array(" + literal(json(buffer.bytes)) + ").buffer";
}

bool isPointerReport(const std::string& message) {
    return message.starts_with("__internal_on_mousemove__|") || message.starts_with("__internal_on_mousedown__|");
}

// Returns nullopt when the member is absent, fails the Checked<T> test or cannot be converted, so
// a wrong type is handled like a missing value.
template <typename T>
std::optional<T> field(const json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || !detail::Checked<T>::valid(*found)) return std::nullopt;
    try {
        return found->get<T>();
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string answerScript(const CommandResult& result, std::uint32_t callbackId, std::uint32_t errorId, bool viaChannel,
                         ChannelQueue& channels, DocumentId document) {
    std::uint32_t id = result.resolved ? callbackId : errorId;
    const auto* bytes = std::get_if<ByteBuffer>(&result.value);
    const auto* value = std::get_if<json>(&result.value);
    bool structured = bytes != nullptr || value->is_object() || value->is_array();
    // Rejections are always answered inline, whatever their shape. Only resolved objects, arrays
    // and bytes use the channel.
    if (result.resolved && structured && viaChannel) {
        std::uint32_t channel = channels.push(document, result.value);
        return "window.__MORVANE__&&window.__MORVANE__.fetchChannel(" + std::to_string(channel) + "," +
               std::to_string(callbackId) + "," + std::to_string(errorId) + ");";
    }
    return callScript(id, bytes ? bytesExpression(*bytes) : literal(*value));
}

void handlePageMessage(const std::string& message, PageMessageContext& context) {
    // The main window has its system frame, so pointer reports need no answer.
    if (isPointerReport(message)) return;

    bool tooDeep = false;
    json parsed;
    try {
        // Malformed text throws and is dropped unanswered. Nesting that is too deep does not
        // throw, and it is only reported once the key has been accepted.
        parsed = parsePageJson(message, tooDeep);
    } catch (const json::exception&) {
        return;  // not JSON: nothing to answer
    }
    if (!parsed.is_object()) return;  // not an invocation: nothing to answer
    auto callbackId = field<std::uint32_t>(parsed, "callback");
    auto errorId = field<std::uint32_t>(parsed, "error");
    if (!callbackId || !errorId) return;  // no callback to answer through
    // Nothing is answered to a page without the key, not even why it failed.
    auto invokeKey = field<std::string>(parsed, "invokeKey");
    // The key check comes before every fail() call, so a page without the key never learns what
    // was wrong with its message.
    if (!invokeKey || !context.dispatcher.acceptsKey(*invokeKey)) return;

    const DocumentId document = context.caller.document;
    // Failures always answer through the error id inline, never through the channel.
    auto fail = [&](const std::string& why) {
        context.runInPage(
            answerScript(CommandResult::reject(why), *callbackId, *errorId, false, context.channels, document));
    };
    Invocation invocation;
    auto command = field<std::string>(parsed, "cmd");
    if (!command) return fail("missing command");
    // The nested part is already left out of parsed, so the call stops here rather than running on
    // a truncated payload.
    if (tooDeep) return fail(std::string(kPageJsonTooDeep));
    invocation.commandKey = *command;
    invocation.invokeKey = *invokeKey;
    // The origin comes from the engine's report of the posting frame, not from any field in the
    // message.
    invocation.origin = context.pageUrl;
    invocation.callbackId = *callbackId;
    invocation.errorId = *errorId;

    json payload = parsed.contains("payload") ? parsed["payload"] : json::object();
    // An absent payloadKind defaults to "json", but a present value that is not a string is an
    // error.
    auto payloadKind =
        parsed.contains("payloadKind") ? field<std::string>(parsed, "payloadKind") : std::optional<std::string>("json");
    if (!payloadKind) return fail("payloadKind must be a string");
    if (*payloadKind == "bytes") {
        // For bytes, every payload element must convert to uint8, so a list holding 256 fails.
        auto bytes = field<std::vector<std::uint8_t>>(parsed, "payload");
        if (!bytes) return fail("payload bytes must be a list of numbers from 0 to 255");
        invocation.payload = ByteBuffer{std::move(*bytes)};
    } else {
        invocation.payload = std::move(payload);
    }
    // Headers are read only when options is an object. A non-object headers value, or any
    // non-string header value, fails the whole call.
    if (parsed.contains("options") && parsed["options"].is_object() && parsed["options"].contains("headers")) {
        const json& headers = parsed["options"]["headers"];
        if (!headers.is_object()) return fail("options.headers must be an object");
        for (const auto& [name, value] : headers.items()) {
            if (!value.is_string()) return fail("header " + name + " must be a string");
            invocation.headers.emplace_back(name, value.get<std::string>());
        }
    }

    // A channel fetch is answered inline, since answering its object through the channel would
    // only queue it again.
    bool viaChannel = invocation.commandKey != ipc::kChannelFetchCommand;
    // These values are copied out of context because the completion may run after this function
    // returns. channels is captured by reference and must outlive the dispatch.
    auto runInPage = context.runInPage;
    ChannelQueue& channels = context.channels;
    std::uint32_t callback = *callbackId, error = *errorId;
    context.dispatcher.dispatch(std::move(invocation), context.caller,
                                [runInPage, &channels, callback, error, viaChannel, document](CommandResult result) {
                                    runInPage(answerScript(result, callback, error, viaChannel, channels, document));
                                });
}

}  // namespace morvane
