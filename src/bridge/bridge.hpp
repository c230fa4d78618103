#pragma once
// The command bridge as the application manager sees it: the page environment of each web view,
// the IPC scheme handler, the message channel and window events travelling to the page.
#include <memory>
#include <string>
#include <vector>

#include "bridge/command_grants.hpp"
#include "ground/package_metadata.hpp"
#include "settings/app_settings.hpp"
#include "window/platform.hpp"

namespace morvane {

// The build-time constants the bridge reads; they outlive it.
struct BridgeContext {
    const AppSettings& settings;
    PackageMetadata package;
    const CommandGrants& grants;
};

class Bridge {
public:
    static constexpr const char* kIpcScheme = "ipc";
    // Window events reach page listeners as events named with this prefix ("morvane://resize", ...).
    static constexpr const char* kWindowEventPrefix = "morvane://";

    // Registers the built-in command groups; throws std::runtime_error if one cannot be set up.
    Bridge(const BridgeContext& context, std::string invokeKey, EventLoop& loop);
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // Scripts every document of this web view starts with, in order.
    std::vector<std::string> pageScripts(const std::string& windowLabel, const std::string& webviewLabel) const;
    // The IPC scheme handler of one web view.
    SchemeHandler ipcHandler(const std::string& windowLabel, const std::string& webviewLabel);
    // A text posted by a page through the web view's message channel; sourceUrl is the posting
    // document's URL where the web view reports it, else empty (the call then counts as remote).
    void onPageMessage(Window& window, const std::string& message, const std::string& sourceUrl = {});
    // A window event; returns false to veto a close request. PageCommitted tells which document the
    // web view now shows.
    bool onWindowEvent(Window& window, const WindowEvent& event);
    // A window or web view appeared or went (call it once EventLoop::windows() no longer lists a
    // destroyed window): refresh the labels every page holds.
    void onWindowsChanged();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace morvane
