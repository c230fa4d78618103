/*
 * Builds a readable message for an HRESULT from the system's text, with the code appended in hex.
 */
#include "window/win32/webview2/error_text.hpp"

#include <cstdio>

#include "window/win32/wide_text.hpp"

namespace morvane::webview2 {

std::string errorText(HRESULT code) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::string message = length ? narrow(std::wstring_view(buffer, length)) : std::string();
    LocalFree(buffer);
    // Strips the trailing line break, spaces and period so that the hex code can follow the text
    // directly.
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    // With no system text, the result is "error 0x" followed by eight upper-case hex digits.
    return message.empty() ? std::string("error ") + hex : message + " (" + hex + ")";
}

}  // namespace morvane::webview2
