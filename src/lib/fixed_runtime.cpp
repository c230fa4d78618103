/*
 * Works out the folder of a WebView2 runtime shipped with the application, from the bundle
 * settings and the resource folder.
 */
#include "lib/fixed_runtime.hpp"

namespace morvane {

std::optional<std::filesystem::path> fixedRuntimeFolder(const BundleSection& bundle,
                                                        const std::optional<std::filesystem::path>& resourceFolder) {
    if (bundle.webView2Install != WebView2InstallMode::FixedRuntime || !bundle.fixedRuntimePath || !resourceFolder)
        return std::nullopt;
    // Normalising drops the "./": "opt/app" joined with "./runtime" gives "opt/app/runtime".
    return (*resourceFolder / *bundle.fixedRuntimePath).lexically_normal();
}

}  // namespace morvane
