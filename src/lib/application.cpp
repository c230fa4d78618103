/*
 * Builds and runs the application. The constructor creates the event loop and the bridge and, when
 * a runtime folder is found beside the application, puts its path in the process environment. run
 * hands control to the loop, whose Ready event creates every window from a web view spec that
 * serves the app scheme from the asset table and routes the IPC scheme, and direct invocations
 * unless MORVANE_IPC is "scheme", to the bridge. Destroying the last window asks the loop to exit;
 * any failure while setting up windows prints a line and ends the process with code 101.
 */
#include "lib/application.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "window/user_folders.hpp"
#include "content/app_scheme.hpp"
#include "ground/log.hpp"
#include "lib/fixed_runtime.hpp"
#include "window/user_environment.hpp"

namespace morvane {

namespace {

constexpr std::string_view kLogTarget = "app";
constexpr const char* kAutomationSwitch = "MORVANE_AUTOMATION";
// The engine arguments used unless the settings give their own.
constexpr const char* kDefaultEngineArgs =
    "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection --autoplay-policy=no-user-gesture-required";

std::string startUrlFor(const PageUrl& url) {
    const std::string origin = std::string(kAppScheme) + "://localhost/";
    if (url.kind == PageUrl::Kind::External) return url.value;
    // The app scheme answers its root with index.html, so that name is not appended.
    if (url.value == "index.html") return origin;
    return origin + (url.value.starts_with('/') ? url.value.substr(1) : url.value);
}

// "scheme" keeps invocations off the engine's direct line: pages fall back to the IPC scheme.
bool directInvocationsAllowed() {
    const char* value = std::getenv("MORVANE_IPC");
    return !value || std::string_view(value) != "scheme";
}

// Automation is on only when the variable is exactly "true"; any other value, or none, leaves it
// off.
bool automationAllowed() {
    const char* value = std::getenv(kAutomationSwitch);
    return value && std::string_view(value) == "true";
}

}  // namespace

// Flushes every C stream first because _Exit skips exit handlers and stream flushing, which would
// otherwise lose the message.
void failStartup(const std::string& line) {
    std::cerr << line << std::endl;
    std::fflush(nullptr);
    std::_Exit(101);
}

Application::Application(AppContext context, std::string invokeKey)
    : context_(std::move(context)), invokeKey_(std::move(invokeKey)) {
    // The loop must exist before the bridge, which is given a reference to it.
    loop_ = createEventLoop();
    bridge_ = std::make_unique<Bridge>(BridgeContext{context_.settings, context_.package, context_.grants}, invokeKey_,
                                       *loop_);
    // A WebView2 runtime shipped beside the application: the loader finds it through the environment.
    if (auto runtime = fixedRuntimeFolder(context_.settings.bundle,
                                          appFolder("resource", context_.settings.identifier, processEnvironment())))
        setProcessEnvironmentVariable(kFixedRuntimeVariable, runtime->string());
}

void Application::run() {
    // The callback captures this, so the Application must stay alive for as long as the loop runs.
    loop_->run([this](EventLoop::Event event) { onLoopEvent(event); });
    std::abort();  // not reached: the loop ends the process
}

void Application::onLoopEvent(EventLoop::Event event) {
    switch (event) {
        // Windows are created only once the loop reports that it is ready.
        case EventLoop::Event::Ready: createWindows(); break;
        case EventLoop::Event::ExitRequested:  // nothing vetoes the exit
        case EventLoop::Event::Exit: break;
    }
}

void Application::createWindows() {
    try {
        for (const WindowSettings& settings : context_.settings.app.windows)
            loop_->createWindow(
                settings, context_.defaultWindowIcon, webViewSpecFor(settings),
                [this](Window& window, const WindowEvent& event) { return onWindowEvent(window, event); });
    } catch (const std::exception& error) {
        // A throw while creating any window ends the whole start-up, since failStartup ends the
        // process.
        failStartup(std::string("Failed to setup app: ") + error.what());
    }
    // Runs once, after every window in the settings has been created.
    bridge_->onWindowsChanged();
}

WebViewSpec Application::webViewSpecFor(const WindowSettings& settings) {
    WebViewSpec spec;
    spec.label = settings.label;
    spec.startUrl = startUrlFor(settings.url);
    // The application's local data folder, as the path commands report it; none: the engine's default.
    if (auto folder = appFolder("appLocalData", context_.settings.identifier, processEnvironment()))
        spec.dataFolder = folder->string();
    spec.language = userInterfaceLanguage();
    spec.userAgent = settings.userAgent;
    // Arguments given in the settings replace the defaults entirely rather than adding to them.
    spec.engineArgs = settings.additionalBrowserArgs.value_or(kDefaultEngineArgs);
    spec.devtools = false;
    spec.zoomHotkeys = settings.zoomHotkeysEnabled;
    spec.incognito = settings.incognito;
    spec.automation = automationAllowed();
    spec.dragDropEnabled = settings.dragDropEnabled;
    spec.initScripts = bridge_->pageScripts(settings.label, settings.label);

    spec.schemes.emplace_back(
        std::string(kAppScheme),
        AppSchemeHandler::forWebView(context_.assets, windowOrigin(spec.startUrl, privateSchemesAsHttp())));
    spec.schemes.emplace_back(Bridge::kIpcScheme, bridge_->ipcHandler(settings.label, settings.label));
    // The same kind of bridge handler serves both the IPC scheme and, when allowed, direct
    // invocations.
    if (directInvocationsAllowed()) spec.invocations = bridge_->ipcHandler(settings.label, settings.label);

    const std::string label = settings.label;
    // Captures the label by value and looks the matching windows up when each message arrives,
    // instead of holding a Window pointer.
    spec.onMessage = [this, label](std::string message, std::string sourceUrl) {
        for (Window* window : loop_->windows())
            if (window->label() == label) bridge_->onPageMessage(*window, message, sourceUrl);
    };
    return spec;
}

bool Application::onWindowEvent(Window& window, const WindowEvent& event) {
    switch (event.kind) {
        // failStartup ends the process, so this case never returns.
        case WindowEvent::Kind::CreationFailed: failStartup("Failed to setup app: " + event.error);
        case WindowEvent::Kind::PageLoaded: log::debug(kLogTarget, "page loaded: " + event.url); return true;
        case WindowEvent::Kind::Destroyed:
            bridge_->onWindowEvent(window, event);
            bridge_->onWindowsChanged();
            // Destroying the last window asks the loop to exit with code 0.
            if (loop_->windows().empty()) loop_->requestExit(0);
            return true;
        // Every other event is left to the bridge, and its return value is passed back to the
        // loop.
        default: return bridge_->onWindowEvent(window, event);
    }
}

}  // namespace morvane
