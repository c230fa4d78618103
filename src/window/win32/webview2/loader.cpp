/*
 * Finds the WebView2 loader library and its environment-creation export at run time, turning
 * either failure into a runtime_error whose text includes the system's reason.
 */
#include "window/win32/webview2/loader.hpp"

#include <stdexcept>
#include <string>

#include "window/win32/webview2/error_text.hpp"

namespace morvane::webview2 {

CreateEnvironmentWithOptionsFn loadEnvironmentEntry() {
    // Not the current folder: a DLL planted there must not be picked up.
    HMODULE loader = LoadLibraryExW(L"WebView2Loader.dll", nullptr,
                                    LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    // GetLastError is read as errorText's argument, before errorText's own calls could replace it.
    if (!loader)
        throw std::runtime_error(
            "the WebView2 loader (WebView2Loader.dll) was not found beside the executable or in "
            "the system folder: " +
            errorText(HRESULT_FROM_WIN32(GetLastError())));
    auto entry = reinterpret_cast<CreateEnvironmentWithOptionsFn>(
        reinterpret_cast<void*>(GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions")));
    if (!entry)
        throw std::runtime_error("WebView2Loader.dll has no CreateCoreWebView2EnvironmentWithOptions: " +
                                 errorText(HRESULT_FROM_WIN32(GetLastError())));
    // The library handle is never freed, so the returned pointer stays valid.
    return entry;
}

}  // namespace morvane::webview2
