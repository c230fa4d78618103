/*
 * Connects the event loop's windows to the command dispatcher and keeps all shared state in one
 * State object. That state holds the grants-checking dispatcher, a two-thread pool, and
 * per-document resources and channel answers. It also holds an event hub whose scripts go to
 * whichever web view has the named label. Each PageCommitted event gives the web view a fresh
 * document id and first drops everything the previous document kept. IPC requests and page
 * messages are tagged with the web view's current id, and window events and label changes are
 * turned into scripts run in the pages.
 */
#include "bridge/bridge.hpp"

#include "window/user_environment.hpp"

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>

#include <algorithm>
#include <map>

#include "bridge/channel_queue.hpp"
#include "bridge/dispatcher.hpp"
#include "bridge/event_hub.hpp"
#include "bridge/groups/command_groups.hpp"
#include "bridge/ipc_scheme.hpp"
#include "bridge/page_messages.hpp"
#include "bridge/page_scripts.hpp"
#include "bridge/resource_table.hpp"
#include "bridge/window_events.hpp"
#include "content/app_scheme.hpp"
#include "ground/log.hpp"

namespace morvane {
namespace {

// Handlers that need no window run on a small pool; their answers go back to the main thread.
class PoolTasks : public TaskRunner {
public:
    explicit PoolTasks(EventLoop& loop) : loop_(loop) {}
    void runOnWorker(std::function<void()> task) override { asio::post(pool_, std::move(task)); }
    void runOnMain(std::function<void()> task) override { loop_.postToMain(std::move(task)); }
    // Stops the pool and joins its threads. After this returns, no worker is still inside a
    // handler.
    void stop() {
        pool_.stop();
        pool_.join();
    }

private:
    EventLoop& loop_;
    // Two worker threads, shared by every window-free handler of every web view.
    asio::thread_pool pool_{2};
};

// Searches by label on every call rather than keeping a pointer, so a window closed since the
// request began yields nullptr.
Window* findWindow(EventLoop& loop, const std::string& label) {
    for (Window* window : loop.windows())
        if (window->label() == label) return window;
    return nullptr;
}

// Same as findWindow, but matched on the web view's label. It returns the first window whose web
// view carries it.
WebView* findWebview(EventLoop& loop, const std::string& label) {
    for (Window* window : loop.windows())
        if (window->webview().label() == label) return &window->webview();
    return nullptr;
}

}  // namespace

// Members initialise in declaration order. So context, invokeKey, loop and tasks exist before the
// dispatcher and the event hub that refer to them.
struct Bridge::State {
    BridgeContext context;
    std::string invokeKey;
    EventLoop& loop;
    PoolTasks tasks{loop};
    ResourceTable resources;
    ChannelQueue channels;
    // The hub's script sink looks the web view up each time, so a script aimed at a web view that
    // no longer exists is dropped.
    EventHub events{[this](const std::string& webview, const std::string& script) {
        if (WebView* view = findWebview(loop, webview)) view->evaluateScript(script);
    }};
    Dispatcher dispatcher{
        context.grants, invokeKey,
        OriginRules{std::string(kAppScheme), {std::string(kAppScheme), kIpcScheme}, privateSchemesAsHttp()}, tasks};
    std::map<std::string, DocumentId> documents;  // web view label -> the document it shows
    // Each committed page takes the next value, so a document id is never handed out twice during
    // the bridge's life.
    DocumentId lastDocument = kNoDocument;

    // Gives kNoDocument for a web view that has not committed a page yet, or whose entry was
    // erased on destruction.
    DocumentId documentOf(const std::string& webview) {
        auto found = documents.find(webview);
        return found == documents.end() ? kNoDocument : found->second;
    }
    // What the web view's previous document kept goes with it.
    void forgetDocument(const std::string& webview) {
        DocumentId gone = documentOf(webview);
        // The channel queue also records the id as gone. An answer a worker pushes later for that
        // document is then not stored.
        resources.forgetDocument(gone);
        channels.forgetDocument(gone);
        events.forgetDocument(gone);
        // Listeners are also dropped by web view label, not only by document id.
        events.forgetWebview(webview);
    }

    State(const BridgeContext& c, std::string key, EventLoop& l) : context(c), invokeKey(std::move(key)), loop(l) {}
    // Members are destroyed in reverse order, so resources, channels, events and the dispatcher go
    // before tasks. Stopping the pool first keeps workers from touching them after they are gone.
    ~State() { tasks.stop(); }
};

Bridge::Bridge(const BridgeContext& context, std::string invokeKey, EventLoop& loop)
    : state_(std::make_unique<State>(context, std::move(invokeKey), loop)) {
    // The services point into state_, which lives exactly as long as this Bridge.
    GroupServices services{&loop,
                           &state_->events,
                           &state_->resources,
                           &state_->channels,
                           context.package,
                           context.settings.identifier,
                           processEnvironment()};
    for (auto make : {makePathGroup, makeEventGroup, makeWindowGroup, makeWebviewGroup, makeAppGroup,
                      makeResourcesGroup, makeImageGroup, makeMenuGroup, makeChannelGroup})
        state_->dispatcher.addGroup(make(services));
}

Bridge::~Bridge() = default;

// Builds the page's start-up scripts. It gathers the invoke key, platform name, every window and
// web view label, the current labels, the freeze setting and each group's page script, then passes
// them to buildPageScripts.
std::vector<std::string> Bridge::pageScripts(const std::string& windowLabel, const std::string& webviewLabel) const {
    PageEnvironment env;
    env.invokeKey = state_->invokeKey;
    env.osName = std::string(platformName());
    env.messageHandler = kMessageChannelName;
    for (Window* window : state_->loop.windows()) {
        env.windows.push_back(window->label());
        env.webviews.push_back({window->label(), window->webview().label()});
    }
    // The web view being created is not listed yet.
    if (std::find(env.windows.begin(), env.windows.end(), windowLabel) == env.windows.end()) {
        env.windows.push_back(windowLabel);
        env.webviews.push_back({windowLabel, webviewLabel});
    }
    env.current = {windowLabel, webviewLabel};
    env.freezePrototype = state_->context.settings.app.security.freezeObjectPrototype;
    for (const CommandGroup& group : state_->dispatcher.groups()) env.groupScripts.push_back(group.pageScript);
    return buildPageScripts(env);
}

// The handler keeps a raw State pointer, so it must not outlive the Bridge. The document id is
// read per request, so requests after a commit carry the new id.
SchemeHandler Bridge::ipcHandler(const std::string& windowLabel, const std::string& webviewLabel) {
    State* state = state_.get();
    return [state, windowLabel, webviewLabel](SchemeRequest request, Responder respond) {
        Caller caller{windowLabel, webviewLabel, nullptr, state->documentOf(webviewLabel)};
        handleIpcRequest(
            std::move(request), state->dispatcher, caller,
            [state, label = caller.windowLabel] { return findWindow(state->loop, label); }, std::move(respond));
    };
}

void Bridge::onPageMessage(Window& window, const std::string& message, const std::string& sourceUrl) {
    State* state = state_.get();
    const std::string webview = window.webview().label();
    // Where the engine does not say which document posted (every frame can post), the call counts as remote.
    PageMessageContext context{state->dispatcher, Caller{window.label(), webview, &window, state->documentOf(webview)},
                               sourceUrl, state->channels, [state, webview](const std::string& script) {
                                   if (WebView* view = findWebview(state->loop, webview)) view->evaluateScript(script);
                               }};
    // Called from the toolkit's signal: nothing may escape into its event loop.
    try {
        handlePageMessage(message, context);
    } catch (const std::exception& e) {
        log::error("bridge", std::string("page message dropped: ") + e.what());
    }
}

// For example, the first PageCommitted on "main" maps it to lastDocument+1. A second commit
// forgets that id's resources, channel answers and listeners before mapping "main" to the next id.
bool Bridge::onWindowEvent(Window& window, const WindowEvent& event) {
    State* state = state_.get();
    const std::string webview = window.webview().label();
    // A commit only renumbers the document. It is not forwarded to page listeners, and it never
    // vetoes.
    if (event.kind == WindowEvent::Kind::PageCommitted) {
        state->forgetDocument(webview);
        state->documents[webview] = ++state->lastDocument;
        return true;
    }
    // Drag and drop stays on unless a window setting with this label says otherwise. If several
    // match, the last one wins.
    bool dragDrop = true;
    for (const WindowSettings& settings : state->context.settings.app.windows)
        if (settings.label == window.label()) dragDrop = settings.dragDropEnabled;
    bool proceed = forwardWindowEvent(state->events, kWindowEventPrefix, window, event, dragDrop);
    // The Destroyed event is forwarded first, so listeners still receive it before the document's
    // state is dropped.
    if (event.kind == WindowEvent::Kind::Destroyed) {
        state->forgetDocument(webview);
        state->documents.erase(webview);
    }
    return proceed;
}

// Sends one script carrying the full label lists to every web view, so all pages end up with the
// same view of the open windows.
void Bridge::onWindowsChanged() {
    std::vector<std::string> windows;
    std::vector<WebviewLabels> webviews;
    for (Window* window : state_->loop.windows()) {
        windows.push_back(window->label());
        webviews.push_back({window->label(), window->webview().label()});
    }
    std::string script = metadataRefreshScript(windows, webviews);
    for (Window* window : state_->loop.windows()) window->webview().evaluateScript(script);
}

}  // namespace morvane
