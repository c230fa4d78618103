#pragma once
// Readable text for an HRESULT: the system's message and the code in hex.
#include <windows.h>

#include <string>

namespace morvane::webview2 {

std::string errorText(HRESULT code);

}  // namespace morvane::webview2
