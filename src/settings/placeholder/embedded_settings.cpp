/*
 * Provides the compiled-in settings record: built once on first call, with the product's name,
 * version, identifier, description and one maximized window, everything else at its defaults.
 */
#include "settings/app_settings.hpp"
namespace morvane {
const AppSettings& embeddedSettings() {
    static const AppSettings settings = [] {
        AppSettings s;
        s.productName = "Morvane Studios Cloud";
        s.version = "0.1.0";
        s.identifier = "studio.morvane.cloud";
        s.description = "Cloud space";
        WindowSettings w;
        w.title = "Morvane Studios Cloud";
        w.maximized = true;
        s.app.windows.push_back(w);
        return s;
    }();
    return settings;
}
}  // namespace morvane
