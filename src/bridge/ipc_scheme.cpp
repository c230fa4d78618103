/*
 * Serves the IPC scheme. OPTIONS is answered for preflight, and every method other than POST is
 * refused. A POST is parsed in two stages around the invoke-key check, so the body is read only
 * after the headers pass and the key is accepted. The dispatcher's result becomes a 200 or 400
 * response with a JSON or octet-stream body, and every answer passes through allowAnyOrigin.
 */
#include "bridge/ipc_scheme.hpp"

#include <algorithm>
#include <cctype>

#include "bridge/ipc_protocol.hpp"

namespace morvane {
namespace {

// Compares header names case-insensitively, one ASCII character at a time.
bool isHeader(const std::string& name, std::string_view wanted) {
    return name.size() == wanted.size() && std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

// Removes any existing allow-origin header first, so the response carries exactly one, with "*".
void allowAnyOrigin(SchemeResponse& response) {
    std::erase_if(response.headers,
                  [](const auto& header) { return isHeader(header.first, "access-control-allow-origin"); });
    response.headers.emplace_back("access-control-allow-origin", "*");
}

SchemeResponse ipcAnswer(const CommandResult& result) {
    SchemeResponse response;
    // A rejected command still gets its value in the body, only with status 400.
    response.status = result.resolved ? 200 : 400;
    if (const auto* bytes = std::get_if<ByteBuffer>(&result.value)) {
        response.headers.emplace_back("content-type", "application/octet-stream");
        response.body.assign(bytes->bytes.begin(), bytes->bytes.end());
    } else {
        response.headers.emplace_back("content-type", "application/json");
        // Dumped compact; error_handler_t::replace writes U+FFFD for invalid UTF-8 in strings
        // instead of throwing.
        response.body =
            std::get<nlohmann::json>(result.value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return response;
}

void handleIpcRequest(SchemeRequest request, Dispatcher& dispatcher, const Caller& caller, const WindowFinder& window,
                      Responder respond) {
    // Captures respond by value, because the answer may be given later, from the body callback,
    // after this call has returned.
    auto answer = [respond](SchemeResponse response) {
        allowAnyOrigin(response);
        respond(std::move(response));
    };
    if (request.method == "OPTIONS") {
        answer({200, "", {{"access-control-allow-headers", "*"}}, {}});
        return;
    }
    if (request.method != "POST") {
        answer(plainText(405, "only POST and OPTIONS are allowed"));
        return;
    }
    ParsedInvocation parsed = parseInvocationHead(request);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        answer(plainText(400, *message));
        return;
    }
    // The body is read only for a page that holds the key: the engine's body accessor is no place
    // for every page to reach.
    auto invocation = std::make_shared<Invocation>(std::move(std::get<Invocation>(parsed)));
    // A wrong key is answered before the body is touched, with kDroppedStatus and an empty body.
    if (!dispatcher.acceptsKey(invocation->invokeKey)) {
        answer({ipc::kDroppedStatus, "", {}, {}});
        return;
    }
    // The invocation sits in a shared_ptr so the callback owns it until the body arrives.
    // dispatcher is captured by reference, so it must outlive the callback.
    receiveBody(request, kMaxIpcBodyBytes,
                [invocation, &dispatcher, caller, window, answer](BodyStatus status, std::string body) {
                    if (status == BodyStatus::TooLarge)
                        return answer(plainText(
                            413, "the request body is larger than " + std::to_string(kMaxIpcBodyBytes >> 20) + " MiB"));
                    if (status == BodyStatus::Unreadable)
                        return answer(plainText(400, "the request body cannot be read"));
                    if (auto fault = readPayload(*invocation, std::move(body))) return answer(plainText(400, *fault));
                    Caller current = caller;
                    // The window is looked up once the body has arrived, not when the request came
                    // in; a missing finder or window gives a 400.
                    current.window = window ? window() : nullptr;
                    if (current.window == nullptr) return answer(plainText(400, "failed to acquire webview reference"));
                    auto outcome = dispatcher.dispatch(std::move(*invocation), current,
                                                       [answer](CommandResult result) { answer(ipcAnswer(result)); });
                    // The dispatcher can still drop an invocation that passed acceptsKey; it is
                    // then answered like a wrong key.
                    if (outcome == Dispatcher::Outcome::Dropped) answer({ipc::kDroppedStatus, "", {}, {}});
                });
}

}  // namespace morvane
