#pragma once
// The application manager: owns the start-up context, the invoke key, the event loop and the command
// bridge, and creates the windows the settings list when the loop is ready.
#include <memory>
#include <string>

#include "bridge/bridge.hpp"
#include "lib/app_context.hpp"
#include "window/platform.hpp"

namespace morvane {

class Application {
public:
    // Builds the application: event loop on this thread, then the command groups.
    // Throws std::runtime_error when either cannot be set up.
    Application(AppContext context, std::string invokeKey);

    // Hands the thread to the event loop; ends the process.
    [[noreturn]] void run();

    const AppContext& context() const { return context_; }

private:
    void onLoopEvent(EventLoop::Event event);
    void createWindows();
    WebViewSpec webViewSpecFor(const WindowSettings& settings);
    bool onWindowEvent(Window& window, const WindowEvent& event);

    AppContext context_;
    std::string invokeKey_;
    std::unique_ptr<EventLoop> loop_;
    std::unique_ptr<Bridge> bridge_;
};

// Prints one line on the error stream and ends the process with status 101.
[[noreturn]] void failStartup(const std::string& line);

}  // namespace morvane
