#pragma once
// Binds WebView2Loader.dll at run time, from the executable's folder or the system folders only.
#include "window/win32/webview2/webview2_abi.hpp"

namespace morvane::webview2 {

// The loader's environment entry point; throws std::runtime_error with a readable text when the
// DLL or the export cannot be found. The DLL stays loaded for the life of the process.
CreateEnvironmentWithOptionsFn loadEnvironmentEntry();

}  // namespace morvane::webview2
