#pragma once
// UTF-8 <-> UTF-16 for the runtime's wide strings; invalid input becomes U+FFFD.
#include <string>
#include <string_view>

namespace morvane::webview2 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace morvane::webview2
