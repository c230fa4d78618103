/*
 * Assembles the application from compiled-in settings, assets, icon, metadata and grants, then
 * runs it, turning a start-up exception into a failure exit.
 */
#include "lib/run_application.hpp"

#include <exception>

#include "lib/application.hpp"
#include "ground/invoke_key.hpp"
#include "ground/log_sink.hpp"
#include "window/user_environment.hpp"

namespace morvane {

void runApplication() {
    // Installed first, before anything that might log.
    installLogSinkFromEnvironment();
    try {
        std::string invokeKey = makeInvokeKey(fillWithRandomBytes);
        const AppSettings& settings = embeddedSettings();
        AppContext context{settings,
                           embeddedAssets(),
                           defaultWindowIcon(),
                           packageMetadataFrom(settings),
                           embeddedGrants(),
                           settings.app.security.invocationPattern};
        Application application(std::move(context), std::move(invokeKey));
        application.run();
    } catch (const std::exception& error) {
        // Only exceptions derived from std::exception reach here; the message gets a fixed prefix
        // and the process exits with status 101.
        failStartup(std::string("Failed to run application: ") + error.what());
    }
}

}  // namespace morvane
