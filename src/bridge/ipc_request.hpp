#pragma once
// Reading an invocation out of a POST on the IPC scheme.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/command_value.hpp"
#include "window/scheme.hpp"

namespace morvane {

struct Invocation {
    std::string commandKey;
    std::string invokeKey;
    std::string origin;  // the calling page's origin, a URL
    std::uint32_t callbackId = 0;
    std::uint32_t errorId = 0;
    CommandValue payload;
    HeaderList headers;  // every request header, for commands that read their own
};

// The invocation, or the message of the first fault found (answered with status 400).
using ParsedInvocation = std::variant<Invocation, std::string>;
ParsedInvocation parseInvocation(const SchemeRequest& request);
// The same in two steps, so that the body is read only once the headers passed: every part but the
// payload (its content type is checked), then the payload from the body (the fault, if any).
ParsedInvocation parseInvocationHead(const SchemeRequest& request);
std::optional<std::string> readPayload(Invocation& invocation, std::string body);

// "type/subtype" in lower case, parameters dropped; nullopt if the text is not a media type.
std::optional<std::string> mediaTypeEssence(std::string_view contentType);

}  // namespace morvane
