#pragma once
// A WebView2 runtime shipped beside the application instead of the installed one.
#include <filesystem>
#include <optional>

#include "settings/app_settings.hpp"

namespace morvane {

// The environment variable through which the WebView2 loader takes a runtime folder.
inline constexpr const char* kFixedRuntimeVariable = "WEBVIEW2_BROWSER_EXECUTABLE_FOLDER";

// The runtime folder the loader must use: the resource folder joined with the fixed-runtime path,
// when the settings ship a fixed runtime. None in any other install mode or without a resource folder.
std::optional<std::filesystem::path> fixedRuntimeFolder(const BundleSection& bundle,
                                                        const std::optional<std::filesystem::path>& resourceFolder);

}  // namespace morvane
