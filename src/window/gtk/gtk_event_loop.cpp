// The GTK main loop as the application's event loop, with its windows and web contexts.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include "ground/log.hpp"
#include "window/gtk/gtk_window.hpp"
#include "window/gtk/guarded.hpp"
#include "window/gtk/main_loop.hpp"
#include "window/gtk/web_extension/host_extension_folder.hpp"
#include "window/platform.hpp"

namespace morvane {

namespace {

constexpr const char* kAutomationName = "morvane-studios-cloud";

// Every event passes this hook before dispatch. Accelerator tables of menus would take their keys
// here; the application has no menus, so everything is dispatched.
void preDispatch(GdkEvent* event, gpointer) { gtk_main_do_event(event); }

class GtkEventLoop final : public EventLoop {
public:
    GtkEventLoop() { gdk_event_handler_set(preDispatch, nullptr, nullptr); }

    [[noreturn]] void run(std::function<void(Event)> callback) override {
        callback_ = std::move(callback);
        g_idle_add_full(
            G_PRIORITY_HIGH,
            +[](gpointer self) -> gboolean {
                gtk::guarded("starting the application",
                             [&] { static_cast<GtkEventLoop*>(self)->callback_(Event::Ready); });
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
        gtk_main();
        callback_(Event::Exit);
        std::fflush(nullptr);
        _exit(exitCode_);  // nothing after the loop runs: the engine's threads are left to the OS
    }

    void requestExit(int code) override {
        if (exitRequested_) return;
        exitRequested_ = true;
        exitCode_ = code;
        if (callback_) callback_(Event::ExitRequested);
        gtk_main_quit();
    }

    void postToMain(std::function<void()> task) override {
        gtk::runOnMainLoop("a task on the main thread", std::move(task));
    }

    Window& createWindow(const WindowSettings& settings, const RgbaImage& icon, WebViewSpec spec,
                         WindowEventHandler onEvent) override {
        if (std::any_of(windows_.begin(), windows_.end(), [&](const auto& w) { return w->label() == settings.label; }))
            throw std::runtime_error("a window labelled `" + settings.label + "` already exists");
        WebKitWebContext* context = contextFor(spec);
        auto window = std::make_unique<gtk::GtkAppWindow>(settings, icon, std::move(spec), std::move(onEvent), context,
                                                          [this](gtk::GtkAppWindow& gone) { forget(gone); });
        windows_.push_back(std::move(window));
        return *windows_.back();
    }

    std::vector<Window*> windows() override {
        std::vector<Window*> out;
        for (auto& window : windows_) out.push_back(window.get());
        return out;
    }

private:
    // The web-process extension gives pages the direct line for invocations; without it (or when the
    // host takes no invocations over it) pages invoke over the IPC scheme.
    static void useWebExtension(WebKitWebContext* context, const std::optional<std::string>& dataFolder) {
        static const std::optional<std::string> folder = [&] {
            std::string why;
            auto prepared = gtk::prepareWebExtensionFolder(gtk::webExtensionBase(dataFolder), why);
            if (!prepared) log::error("webview", "invocations go over the IPC scheme: " + why);
            return prepared;
        }();
        if (folder) webkit_web_context_set_web_extensions_directory(context, folder->c_str());
    }

    // With automation, web views that share a data folder share a context and the first context
    // allows a driver in; otherwise every web view gets a context of its own.
    WebKitWebContext* contextFor(const WebViewSpec& spec) {
        const std::string folder = spec.dataFolder.value_or("");
        if (spec.automation)
            if (auto found = sharedContexts_.find(folder); found != sharedContexts_.end()) return found->second;

        WebKitWebsiteDataManager* data = nullptr;
        if (spec.incognito) {
            data = webkit_website_data_manager_new_ephemeral();
        } else if (spec.dataFolder) {
            const std::string cache = *spec.dataFolder + "/cache";
            data = webkit_website_data_manager_new("base-data-directory", spec.dataFolder->c_str(),
                                                   "base-cache-directory", cache.c_str(), nullptr);
        }
        WebKitWebContext* context =
            data ? webkit_web_context_new_with_website_data_manager(data) : webkit_web_context_new();
        if (data) g_object_unref(data);
        if (!context) throw std::runtime_error("the web context could not be created");
        contexts_.push_back(context);

        useWebExtension(context, spec.dataFolder);
        if (!spec.language.empty()) {
            const gchar* languages[] = {spec.language.c_str(), nullptr};
            webkit_web_context_set_preferred_languages(context, languages);
        }
        if (spec.automation) {
            sharedContexts_.emplace(folder, context);
            if (!automationGranted_) {
                automationGranted_ = true;
                webkit_web_context_set_automation_allowed(context, true);
                g_signal_connect(context, "automation-started", G_CALLBACK(onAutomationStarted), this);
            }
        }
        return context;
    }

    static void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
        WebKitApplicationInfo* info = webkit_application_info_new();
        webkit_application_info_set_name(info, kAutomationName);
        webkit_application_info_set_version(info, 0, 1, 0);
        webkit_automation_session_set_application_info(session, info);
        webkit_application_info_unref(info);
        g_signal_connect(session, "create-web-view",
                         G_CALLBACK(+[](WebKitAutomationSession*, gpointer data) -> WebKitWebView* {
                             auto* loop = static_cast<GtkEventLoop*>(data);
                             return gtk::guarded("a driver's web view", [&] {
                                 return loop->windows_.empty() ? nullptr : loop->windows_.front()->viewWidget();
                             });
                         }),
                         self);
    }

    void forget(gtk::GtkAppWindow& gone) {
        // The window object may still be on the stack of its own signal handler: free it later.
        auto found = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w.get() == &gone; });
        if (found == windows_.end()) return;
        auto* orphan = found->release();
        windows_.erase(found);
        g_idle_add(
            +[](gpointer window) -> gboolean {
                delete static_cast<gtk::GtkAppWindow*>(window);
                return G_SOURCE_REMOVE;
            },
            orphan);
    }

    std::function<void(Event)> callback_;
    std::vector<std::unique_ptr<gtk::GtkAppWindow>> windows_;
    std::vector<WebKitWebContext*> contexts_;  // live as long as the process
    std::map<std::string, WebKitWebContext*> sharedContexts_;
    bool automationGranted_ = false;
    bool exitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace

std::unique_ptr<EventLoop> createEventLoop() {
    if (!gtk_init_check(nullptr, nullptr))
        throw std::runtime_error("the window system could not be opened (no display?)");
    return std::make_unique<GtkEventLoop>();
}

}  // namespace morvane
