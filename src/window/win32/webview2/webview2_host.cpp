/*
 * Embeds a WebView2 in a parent window through a chain of asynchronous steps: the constructor
 * starts environment creation, or reuses a shared environment, and the environment callback asks
 * for a controller. The controller callback applies settings, registers the private-scheme
 * filters, the message and navigation events and the start-up scripts, then navigates once every
 * script has been accepted. WebView2Host owns a State through a shared pointer, and every runtime
 * callback holds only a weak pointer, so completions that arrive after the host is gone do
 * nothing. Requests for the private schemes are rewritten to the scheme's own form, passed to the
 * scheme's handler, and answered through PendingResource, which carries the reply back to the
 * window's thread.
 */
#include "window/win32/webview2/webview2_host.hpp"

#include <atomic>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "window/win32/webview2/com.hpp"
#include "window/win32/webview2/environment_options.hpp"
#include "window/win32/webview2/error_text.hpp"
#include "window/win32/webview2/loader.hpp"
#include "window/win32/webview2/resource_exchange.hpp"
#include "window/win32/webview2/webview2_abi.hpp"
#include "window/win32/wide_text.hpp"

namespace morvane::webview2 {

namespace {

using EnvironmentHandler = ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler;
using ControllerHandler = ICoreWebView2CreateCoreWebView2ControllerCompletedHandler;
using ScriptAddedHandler = ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler;

// Joins the step's description with the text for the error code, giving for example "the start
// page could not be opened: " followed by errorText's wording.
std::string failure(const char* what, HRESULT code) { return std::string(what) + ": " + errorText(code); }

// With automation on, web views that share a data folder share one environment (one browser
// context); otherwise each web view gets an environment of its own.
std::map<std::wstring, ComRef<ICoreWebView2Environment>>& sharedEnvironments() {
    // Keyed by the widened data folder, with the empty string standing for the default folder;
    // this file only adds entries, and emplace keeps the first environment if two hosts finish
    // creating one for the same folder.
    static std::map<std::wstring, ComRef<ICoreWebView2Environment>> environments;
    return environments;
}

}  // namespace

// Everything the callbacks need, kept apart from WebView2Host so that weak pointers can tell
// whether the host still exists.
struct WebView2Host::State : std::enable_shared_from_this<State> {
    HWND parent = nullptr;
    WebViewSpec spec;
    WebViewHooks hooks;
    // Set when State is built in WebView2Host's constructor, so it is the thread that created the
    // host; PendingResource compares against it to decide whether to post.
    std::thread::id mainThread = std::this_thread::get_id();
    ComRef<ICoreWebView2Environment> environment;
    ComRef<ICoreWebView2Controller> controller;
    ComRef<ICoreWebView2> webview;
    // Bounds and visibility are cached so that values set before the controller exists are applied
    // as soon as onController runs.
    RECT bounds{};
    bool visible = true;
    // Once true, no further setup runs and no second failure is reported; the destructor also sets
    // it.
    bool failed = false;
    // Number of start-up scripts the runtime has not yet confirmed; navigation waits for it to
    // reach zero.
    size_t scriptsPending = 0;

    // Reports only the first failure, so a chain of later errors cannot call onCreationFailed
    // twice.
    void fail(const std::string& error) {
        if (failed) return;
        failed = true;
        if (hooks.onCreationFailed) hooks.onCreationFailed(error);
    }

    void onEnvironment(ComRef<ICoreWebView2Environment> created);
    void onController(ComRef<ICoreWebView2Controller> created);
    HRESULT applySettings();
    HRESULT addSchemes();
    HRESULT addEvents();
    HRESULT addScripts();
    void navigate();
    void serve(ICoreWebView2WebResourceRequestedEventArgs* args);
};

// One intercepted request until its answer is in. The handler may answer at once, later on the
// window's thread, or from another thread; the runtime's objects are touched on the window's
// thread only, and a request whose responder goes unanswered is closed with an error.
class PendingResource {
public:
    // Copies the post function and thread id instead of keeping the State, so an outstanding
    // request does not keep the host alive.
    PendingResource(const WebView2Host::State& host, ComRef<ICoreWebView2WebResourceRequestedEventArgs> args,
                    ComRef<ICoreWebView2Environment> environment)
        : postToMain_(host.hooks.postToMain),
          mainThread_(host.mainThread),
          args_(std::move(args)),
          environment_(std::move(environment)) {}

    // Runs when the responder and serve's local copy are both gone; if nothing answered, the
    // request is closed with a 400 "request dropped" response.
    ~PendingResource() {
        if (answered_.exchange(true)) return;
        deliver(plainText(400, "request dropped"), std::move(args_), std::move(deferral_), std::move(environment_));
    }

    void answer(SchemeResponse response) {
        // exchange makes the first of several racing answers, from any thread, the only one
        // delivered.
        if (answered_.exchange(true)) return;  // a second answer is ignored
        deliver(std::move(response), std::move(args_), std::move(deferral_), std::move(environment_));
    }

    // Called once the handler returned without answering: the runtime waits for a deferral.
    void deferUnlessAnswered() {
        // A handler that answered synchronously has already put its response, so no deferral is
        // taken; otherwise the runtime waits until the deferral is completed.
        if (answered_) return;
        args_->GetDeferral(deferral_.put());
    }

private:
    using Args = ComRef<ICoreWebView2WebResourceRequestedEventArgs>;
    using Deferral = ComRef<ICoreWebView2Deferral>;
    using Environment = ComRef<ICoreWebView2Environment>;

    // Without args or an environment there is nothing to answer; if makeResponse yields nothing,
    // the deferral is still completed so the runtime stops waiting.
    static void complete(const SchemeResponse& response, Args& args, Deferral& deferral, Environment& environment) {
        if (!args || !environment) return;
        if (auto made = makeResponse(*environment.get(), response)) args->put_Response(made.get());
        if (deferral) deferral->Complete();
    }

    void deliver(SchemeResponse response, Args args, Deferral deferral, Environment environment) {
        // On the window's thread the runtime objects are used directly; any other thread hands
        // them over through postToMain.
        if (std::this_thread::get_id() == mainThread_) {
            complete(response, args, deferral, environment);
            return;
        }
        // Moved whole into the task, so their last release happens on the window's thread too.
        auto task = std::make_shared<std::tuple<SchemeResponse, Args, Deferral, Environment>>(
            std::move(response), std::move(args), std::move(deferral), std::move(environment));
        // The tuple sits behind a shared pointer because the posted std::function must be copyable
        // while ComRef members are moved, not copied.
        postToMain_([task] {
            auto& [r, a, d, e] = *task;
            complete(r, a, d, e);
        });
    }

    std::function<void(std::function<void()>)> postToMain_;
    std::thread::id mainThread_;
    Args args_;
    Deferral deferral_;
    Environment environment_;
    // Atomic because answer may run on a handler's thread while the destructor or
    // deferUnlessAnswered runs on the window's thread.
    std::atomic<bool> answered_{false};
};

WebView2Host::WebView2Host(HWND parent, const WebViewSpec& spec, WebViewHooks hooks)
    : state_(std::make_shared<State>()) {
    state_->parent = parent;
    state_->spec = spec;
    state_->hooks = std::move(hooks);
    // The initial size is the parent's whole client area until setBounds changes it.
    GetClientRect(parent, &state_->bounds);

    // An unset folder becomes the empty string, which both keys the shared map and makes the
    // loader call below pass null.
    const std::wstring dataFolder = spec.dataFolder ? widen(*spec.dataFolder) : std::wstring();
    if (spec.automation) {
        auto shared = sharedEnvironments().find(dataFolder);
        if (shared != sharedEnvironments().end()) {
            // Still through the message loop, as a fresh environment would complete.
            std::weak_ptr<State> weak = state_;
            ComRef<ICoreWebView2Environment> environment = shared->second;
            // If the host is destroyed before the posted task runs, the weak pointer fails to lock
            // and the environment is not used.
            state_->hooks.postToMain([weak, environment] {
                if (auto state = weak.lock()) state->onEnvironment(environment);
            });
            return;
        }
    }

    const CreateEnvironmentWithOptionsFn create = loadEnvironmentEntry();
    auto options = ComRef<ICoreWebView2EnvironmentOptions>::adopt(
        new EnvironmentOptions(widen(spec.engineArgs), widen(spec.language)));
    std::weak_ptr<State> weak = state_;
    const bool automation = spec.automation;
    // A failing code is reported as is; a success code paired with a null environment is reported
    // as E_POINTER.
    auto done = makeCallback<EnvironmentHandler, HRESULT, ICoreWebView2Environment*>(
        [weak, automation, dataFolder](HRESULT error, ICoreWebView2Environment* created) -> HRESULT {
            auto state = weak.lock();
            if (!state) return S_OK;
            if (FAILED(error) || !created) {
                state->fail(
                    failure("the WebView2 environment could not be created", FAILED(error) ? error : E_POINTER));
                return S_OK;
            }
            auto environment = ComRef<ICoreWebView2Environment>::share(created);
            // Only automation hosts publish their environment, so only they can be reused by later
            // hosts with the same folder.
            if (automation) sharedEnvironments().emplace(dataFolder, environment);
            state->onEnvironment(environment);
            return S_OK;
        });
    // No browser folder: the loader finds the runtime (or takes WEBVIEW2_BROWSER_EXECUTABLE_FOLDER).
    const HRESULT started =
        create(nullptr, dataFolder.empty() ? nullptr : dataFolder.c_str(), options.get(), done.get());
    // A call that fails at once throws from the constructor; failures that arrive later go to
    // onCreationFailed instead.
    if (FAILED(started)) throw std::runtime_error(failure("the WebView2 environment could not be created", started));
}

WebView2Host::~WebView2Host() {
    // Callbacks that still lock the State after this point see failed and stop before touching the
    // web view.
    state_->failed = true;  // completions still on their way find nothing to do
    if (state_->controller) state_->controller->Close();
}

void WebView2Host::State::onEnvironment(ComRef<ICoreWebView2Environment> created) {
    environment = std::move(created);
    std::weak_ptr<State> weak = shared_from_this();
    auto done = makeCallback<ControllerHandler, HRESULT, ICoreWebView2Controller*>(
        [weak](HRESULT error, ICoreWebView2Controller* made) -> HRESULT {
            auto state = weak.lock();
            // Skips a controller that arrives after a failure or after the host's destructor has
            // run.
            if (!state || state->failed) return S_OK;
            if (FAILED(error) || !made) {
                state->fail(failure("the WebView2 controller could not be created", FAILED(error) ? error : E_POINTER));
                return S_OK;
            }
            state->onController(ComRef<ICoreWebView2Controller>::share(made));
            return S_OK;
        });
    // If the request cannot even start, the failure is reported here, since the handler will not
    // be called.
    const HRESULT hr = environment->CreateCoreWebView2Controller(parent, done.get());
    if (FAILED(hr)) fail(failure("the WebView2 controller could not be created", hr));
}

void WebView2Host::State::onController(ComRef<ICoreWebView2Controller> created) {
    controller = std::move(created);
    // The web view is stored before any later step, so ready() turns true here even if a later
    // step fails.
    HRESULT hr = controller->get_CoreWebView2(webview.put());
    if (FAILED(hr) || !webview)
        return fail(failure("the WebView2 controller has no web view", FAILED(hr) ? hr : E_POINTER));
    // Cached bounds and visibility go to the new controller before anything else is set up.
    controller->put_Bounds(bounds);
    controller->put_IsVisible(visible);

    if (FAILED(hr = applySettings())) return fail(failure("the web view's settings could not be applied", hr));
    // Schemes and events are registered before any navigation, so the first page's requests and
    // events already reach the handlers.
    if (FAILED(hr = addSchemes())) return fail(failure("the private schemes could not be registered", hr));
    if (FAILED(hr = addEvents())) return fail(failure("the web view's events could not be registered", hr));
    if (FAILED(hr = addScripts())) return fail(failure("the page scripts could not be added", hr));
    // The window's own drop target takes file drops, so the web view must not swallow them.
    if (spec.dragDropEnabled)
        if (auto withDrop = controller.query<ICoreWebView2Controller4>()) withDrop->put_AllowExternalDrop(FALSE);
    // With no start-up scripts, navigation happens here; otherwise the last script's completion
    // triggers it.
    if (scriptsPending == 0) navigate();
}

HRESULT WebView2Host::State::applySettings() {
    ComRef<ICoreWebView2Settings> settings;
    HRESULT hr = webview->get_Settings(settings.put());
    // Only a failure to get the settings object aborts setup; the individual setters' results are
    // not checked.
    if (FAILED(hr) || !settings) return FAILED(hr) ? hr : E_POINTER;
    settings->put_IsStatusBarEnabled(FALSE);
    settings->put_AreDefaultContextMenusEnabled(TRUE);
    settings->put_IsZoomControlEnabled(spec.zoomHotkeys ? TRUE : FALSE);
    settings->put_AreDevToolsEnabled(spec.devtools ? TRUE : FALSE);
    // Older runtimes lack the pinch setting; their pinch zoom follows the zoom control.
    if (auto pinch = settings.query<ICoreWebView2Settings5>())
        pinch->put_IsPinchZoomEnabled(spec.zoomHotkeys ? TRUE : FALSE);
    return S_OK;
}

HRESULT WebView2Host::State::addSchemes() {
    // Without schemes no request handler is installed at all.
    if (spec.schemes.empty()) return S_OK;
    std::weak_ptr<State> weak = shared_from_this();
    auto handler = makeCallback<ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                                ICoreWebView2WebResourceRequestedEventArgs*>(
        [weak](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) -> HRESULT {
            if (auto state = weak.lock(); state && args) state->serve(args);
            return S_OK;
        });
    EventRegistrationToken token{};
    HRESULT hr = webview->add_WebResourceRequested(handler.get(), &token);
    if (FAILED(hr)) return hr;
    // The newer filter also covers cross-origin frames and workers; the old one is the fallback.
    auto withSources = webview.query<ICoreWebView2_22>();
    for (const auto& scheme : spec.schemes) {
        const std::wstring filter = widen("http://" + scheme.first + ".localhost/*");
        hr = withSources ? withSources->AddWebResourceRequestedFilterWithRequestSourceKinds(
                               filter.c_str(), kResourceContextAll, kRequestSourceAll)
                         : webview->AddWebResourceRequestedFilter(filter.c_str(), kResourceContextAll);
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

void WebView2Host::State::serve(ICoreWebView2WebResourceRequestedEventArgs* args) {
    ComRef<ICoreWebView2WebResourceRequest> request;
    // A request that cannot be read is left without an answer from this host.
    if (FAILED(args->get_Request(request.put())) || !request) return;
    SchemeRequest incoming = readRequest(*request.get());
    for (const auto& [name, handler] : spec.schemes) {
        if (!incoming.url.starts_with("http://" + name + ".")) continue;
        incoming.url = toSchemeForm(incoming.url, name);
        // Shared between this frame and the responder; when both copies are gone unanswered, the
        // destructor sends the 400 reply.
        auto pending = std::make_shared<PendingResource>(
            *this, ComRef<ICoreWebView2WebResourceRequestedEventArgs>::share(args), environment);
        handler(std::move(incoming), [pending](SchemeResponse response) { pending->answer(std::move(response)); });
        // Runs after the handler returns, whether or not it answered, so an answer given later
        // still has a deferral to complete.
        pending->deferUnlessAnswered();
        return;
    }
}

HRESULT WebView2Host::State::addEvents() {
    std::weak_ptr<State> weak = shared_from_this();
    EventRegistrationToken token{};
    auto message = makeCallback<ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*,
                                ICoreWebView2WebMessageReceivedEventArgs*>(
        [weak](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) -> HRESULT {
            auto state = weak.lock();
            if (!state || !args || !state->hooks.onMessage) return S_OK;
            CoTaskString source, text;
            // The channel posts strings; anything else is not ours.
            if (FAILED(args->TryGetWebMessageAsString(text.put()))) return S_OK;
            // The source's result is not checked; the message still goes to onMessage.
            args->get_Source(source.put());
            state->hooks.onMessage(narrow(text.get()), narrow(source.get()));
            return S_OK;
        });
    HRESULT hr = webview->add_WebMessageReceived(message.get(), &token);
    if (FAILED(hr)) return hr;

    auto starting = makeCallback<ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                                 ICoreWebView2NavigationStartingEventArgs*>(
        [weak](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) -> HRESULT {
            auto state = weak.lock();
            if (!state || !args || !state->hooks.onNavigationStarting) return S_OK;
            CoTaskString uri;
            args->get_Uri(uri.put());
            state->hooks.onNavigationStarting(narrow(uri.get()));
            return S_OK;
        });
    if (FAILED(hr = webview->add_NavigationStarting(starting.get(), &token))) return hr;

    auto completed = makeCallback<ICoreWebView2NavigationCompletedEventHandler, ICoreWebView2*,
                                  ICoreWebView2NavigationCompletedEventArgs*>(
        [weak](ICoreWebView2* sender, ICoreWebView2NavigationCompletedEventArgs*) -> HRESULT {
            auto state = weak.lock();
            // The args' success flag is not read; onPageLoaded gets the sender's current source
            // either way.
            if (!state || !sender || !state->hooks.onPageLoaded) return S_OK;
            CoTaskString uri;
            sender->get_Source(uri.put());
            state->hooks.onPageLoaded(narrow(uri.get()));
            return S_OK;
        });
    return webview->add_NavigationCompleted(completed.get(), &token);
}

HRESULT WebView2Host::State::addScripts() {
    // Added in order; the first navigation waits until every one is in, so each document runs all.
    std::weak_ptr<State> weak = shared_from_this();
    // Set before the loop, so the count is right even if a completion comes back during it; with
    // two scripts the first completion takes it to 1 and the second to 0, which navigates.
    scriptsPending = spec.initScripts.size();
    for (const std::string& script : spec.initScripts) {
        auto done = makeCallback<ScriptAddedHandler, HRESULT, LPCWSTR>([weak](HRESULT error, LPCWSTR) -> HRESULT {
            auto state = weak.lock();
            if (!state || state->failed) return S_OK;
            if (FAILED(error)) {
                state->fail(failure("a page script could not be added", error));
                return S_OK;
            }
            if (--state->scriptsPending == 0) state->navigate();
            return S_OK;
        });
        const HRESULT hr = webview->AddScriptToExecuteOnDocumentCreated(widen(script).c_str(), done.get());
        // A synchronous failure stops the loop, and onController's fail sets the flag that makes
        // any earlier completions return early.
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

void WebView2Host::State::navigate() {
    // Navigation waits for a controller and for a run with no failure.
    if (failed || !controller) return;
    std::string url = spec.startUrl;
    for (const auto& scheme : spec.schemes) url = toHttpForm(url, scheme.first);
    const HRESULT hr = webview->Navigate(widen(url).c_str());
    if (FAILED(hr)) fail(failure("the start page could not be opened", hr));
}

void WebView2Host::setBounds(const RECT& clientArea) {
    // Stored even before the controller exists, so onController applies the latest value.
    state_->bounds = clientArea;
    if (state_->controller) state_->controller->put_Bounds(clientArea);
}

void WebView2Host::setVisible(bool visible) {
    state_->visible = visible;
    if (state_->controller) state_->controller->put_IsVisible(visible ? TRUE : FALSE);
}

void WebView2Host::focus() {
    if (state_->controller) state_->controller->MoveFocus(kMoveFocusProgrammatic);
}

void WebView2Host::parentMoved() {
    if (state_->controller) state_->controller->NotifyParentWindowPositionChanged();
}

void WebView2Host::evaluateScript(const std::string& script) {
    // The result is discarded (null handler), and the call does nothing until a web view exists.
    if (state_->webview) state_->webview->ExecuteScript(widen(script).c_str(), nullptr);
}

bool WebView2Host::ready() const { return static_cast<bool>(state_->webview); }

}  // namespace morvane::webview2
