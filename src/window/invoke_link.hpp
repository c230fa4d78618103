#pragma once
// The direct line for invocations where the engine offers one: a function the web process puts on
// every document's window, and the message it sends to the host. Shared by the page scripts, the
// web-process side and the host side.
namespace morvane {

// link(url, headerPairs, body, onAnswer): url is the invocation's IPC-scheme URL, headerPairs a list
// of [name, value], body a string or byte view; onAnswer(status, contentType, arrayBuffer) gets the
// host's answer, or status 0 when the line itself failed.
inline constexpr const char* kInvokeLinkName = "__MORVANE_LINK__";

// Page to host: (url, URI of the sending frame as the engine knows it, headers a(ss), body ay).
inline constexpr const char* kInvokeMessageName = "morvane.invoke";
inline constexpr const char* kInvokeMessageType = "(ssa(ss)ay)";
// Host to page: (status, content type, body ay).
inline constexpr const char* kInvokeAnswerType = "(isay)";

}  // namespace morvane
