/*
 * Implements GtkAppWindow and GtkWebView on a GTK toplevel that holds one WebKit web view. The
 * constructor applies the settings, builds the web view with its scripts, message handler and
 * per-view scheme handlers, connects GTK signals and starts the first load. Signal handlers turn
 * GTK and WebKit notifications into WindowEvents through emit. Closing runs delete-event, then
 * destroy(), then onDestroy, which first calls onDestroyed_ and then emits Destroyed. Geometry
 * queries turn GTK's logical pixels into physical ones with the scale factor. The file-level
 * windowsInSetup list ties fatal engine log records to the window whose first page has not loaded
 * yet.
 */
#include "window/gtk/gtk_window.hpp"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <stdexcept>

#include "window/gtk/drop_target.hpp"
#include "window/gtk/guarded.hpp"
#include "window/gtk/scheme_adapter.hpp"
#include "window/gtk/web_extension/host_invoke_channel.hpp"

namespace morvane::gtk {

namespace {

// kSchemesKey holds each view's SchemeMap; kRegisteredSchemesKey holds each context's set of
// scheme names already registered.
constexpr const char* kSchemesKey = "morvane-schemes";
constexpr const char* kRegisteredSchemesKey = "morvane-registered-schemes";

using SchemeMap = std::map<std::string, SchemeHandler, std::less<>>;

// Rounds to the nearest integer, halves away from zero: 101 at scale 1.5 gives 151.5, which
// becomes 152.
std::int64_t scaled(double logical, double scale) { return static_cast<std::int64_t>(std::lround(logical * scale)); }

// One callback serves every registered scheme on every context; it picks the handler from the map
// of the web view that made the request. A request from a view with no map, or no entry for the
// scheme, fails with G_IO_ERROR_NOT_FOUND.
void serveFromWebView(WebKitURISchemeRequest* request, gpointer) {
    guarded("serveFromWebView", [&] {
        WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
        const auto* schemes =
            view ? static_cast<const SchemeMap*>(g_object_get_data(G_OBJECT(view), kSchemesKey)) : nullptr;
        const char* scheme = webkit_uri_scheme_request_get_scheme(request);
        // The default iterator is used only when schemes is null, and the short-circuit below
        // never compares it.
        const auto found = schemes ? schemes->find(scheme) : SchemeMap::const_iterator{};
        if (!schemes || found == schemes->end()) {
            GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no handler for this web view");
            webkit_uri_scheme_request_finish_error(request, error);
            g_error_free(error);
            return;
        }
        serveSchemeRequest(request, found->second);
    });
}

// A context serves a scheme once; the handler is looked up per web view, so web views that share a
// context each keep their own handlers.
void registerScheme(WebKitWebContext* context, const std::string& scheme) {
    // The set is created on the first registration for a context and freed together with the
    // context.
    auto* registered = static_cast<std::set<std::string>*>(g_object_get_data(G_OBJECT(context), kRegisteredSchemesKey));
    if (!registered) {
        registered = new std::set<std::string>;
        g_object_set_data_full(G_OBJECT(context), kRegisteredSchemesKey, registered,
                               [](gpointer p) { delete static_cast<std::set<std::string>*>(p); });
    }
    // Only the first registration of a name on a context reaches WebKit; later views on that
    // context rely on their own SchemeMap.
    if (!registered->insert(scheme).second) return;
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), serveFromWebView, nullptr, nullptr);
    // The scheme is registered as secure, so the engine treats pages served over it as secure
    // contexts.
    webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context),
                                                          scheme.c_str());
}

// Dark when the application preference is set or the theme name ends in "-dark", as in
// "Adwaita-dark".
bool prefersDark() {
    GtkSettings* settings = gtk_settings_get_default();
    gboolean dark = FALSE;
    gchar* themeName = nullptr;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &dark, "gtk-theme-name", &themeName, nullptr);
    const bool darkName = themeName && g_str_has_suffix(themeName, "-dark");
    g_free(themeName);
    return dark || darkName;
}

// Windows whose web view has not shown its first page yet. The engine ends the process with a fatal
// log record when its content process cannot start; while a window is being set up, that record is
// its creation failure instead.
std::vector<GtkAppWindow*> windowsInSetup;

// Records at ERROR level become a CreationFailed on the oldest window still in setup. Every
// record, fatal or not, is then passed on to GLib's default handler.
void reportFatalEngineErrors(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
    if ((level & G_LOG_LEVEL_ERROR) && !windowsInSetup.empty()) {
        guarded("reportFatalEngineErrors", [&] {
            WindowEvent event{WindowEvent::Kind::CreationFailed};
            event.error = message ? message : "the web engine failed";
            windowsInSetup.front()->emit(event);
        });
    }
    g_log_default_handler(domain, level, message, nullptr);
}

// Removing a window that is not in the list does nothing, so the load, destroy and destructor
// paths can each call this.
void endSetup(GtkAppWindow* window) { std::erase(windowsInSetup, window); }

}  // namespace

// The result of the script is discarded, and a detached view makes this a no-op.
void GtkWebView::evaluateScript(const std::string& script) {
    if (!view_) return;
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
}

// Gives the view's offset inside its toplevel, in physical pixels.
PhysicalPosition GtkWebView::position() const {
    if (!view_) return {};
    GtkWidget* widget = GTK_WIDGET(view_);
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y);
    const double scale = gtk_widget_get_scale_factor(widget);
    return {scaled(x, scale), scaled(y, scale)};
}

PhysicalSize GtkWebView::size() const {
    if (!view_) return {};
    GtkWidget* widget = GTK_WIDGET(view_);
    const double scale = gtk_widget_get_scale_factor(widget);
    return {static_cast<std::uint32_t>(scaled(gtk_widget_get_allocated_width(widget), scale)),
            static_cast<std::uint32_t>(scaled(gtk_widget_get_allocated_height(widget), scale))};
}

// Opens the inspector when it has no web view yet and closes it otherwise; this does nothing
// unless devtools were enabled.
void GtkWebView::toggleDevtools() {
    if (!view_ || !devtools_) return;
    WebKitWebInspector* inspector = webkit_web_view_get_inspector(view_);
    if (webkit_web_inspector_get_web_view(inspector))
        webkit_web_inspector_close(inspector);
    else
        webkit_web_inspector_show(inspector);
}

// The order of steps is native window, settings, web view, signals, drop target, showing, setup
// tracking and first load.
GtkAppWindow::GtkAppWindow(const WindowSettings& settings, const RgbaImage& icon, WebViewSpec spec,
                           WindowEventHandler onEvent, WebKitWebContext* context,
                           std::function<void(GtkAppWindow&)> onDestroyed)
    : label_(settings.label),
      webview_(spec.label, spec.devtools),
      onEvent_(std::move(onEvent)),
      onMessage_(std::move(spec.onMessage)),
      onDestroyed_(std::move(onDestroyed)),
      maximizable_(settings.maximizable),
      minimizable_(settings.minimizable),
      dragDropEnabled_(settings.dragDropEnabled && spec.dragDropEnabled) {
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    if (!window_) throw std::runtime_error("the native window could not be created");
    windowRef_ = GObjectPtr<GtkWindow>::share(window_);  // the object outlives its destruction until we let go
    applySettings(settings, icon);

    WebKitWebView* view = makeWebView(spec, context);
    // A constructor that throws gets no destructor call, so the native window is destroyed here;
    // the members already built still release their references.
    if (!view) {
        gtk_widget_destroy(GTK_WIDGET(window_));
        throw std::runtime_error("the web view could not be created");
    }
    // ref_sink takes over the floating reference, so viewRef_ holds the view independently of the
    // window that contains it.
    viewRef_ = GObjectPtr<WebKitWebView>::adopt(WEBKIT_WEB_VIEW(g_object_ref_sink(view)));
    webview_.attach(view);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view));

    g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this);
    g_signal_connect(window_, "destroy", G_CALLBACK(onDestroy), this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(onConfigure), this);
    g_signal_connect(window_, "focus-in-event", G_CALLBACK(onFocusIn), this);
    g_signal_connect(window_, "focus-out-event", G_CALLBACK(onFocusOut), this);
    g_signal_connect(window_, "notify::scale-factor", G_CALLBACK(onScaleFactor), this);
    g_signal_connect(window_, "window-state-event", G_CALLBACK(onWindowState), this);
    g_signal_connect(window_, "realize", G_CALLBACK(onRealize), this);
    // The settings object is process-wide and outlives the window, so the handler id is kept for
    // the destructor to disconnect.
    themeHandler_ = g_signal_connect(gtk_settings_get_default(), "notify::gtk-application-prefer-dark-theme",
                                     G_CALLBACK(onThemeSetting), this);
    // Drop handling needs both the settings and the spec to allow it.
    if (dragDropEnabled_) installDropTarget(*this);

    // A hidden window still marks its view visible, so a later show of the window displays the
    // page.
    if (settings.visible)
        gtk_widget_show_all(GTK_WIDGET(window_));
    else
        gtk_widget_show(GTK_WIDGET(view));

    // The static initializer installs the log handler once per process, when the first window is
    // constructed.
    static const bool fatalHandlerInstalled = (g_log_set_default_handler(reportFatalEngineErrors, nullptr), true);
    (void)fatalHandlerInstalled;
    // The window joins the setup list before loading, so a fatal engine record during the first
    // load is reported as this window's creation failure.
    windowsInSetup.push_back(this);
    webkit_web_view_load_uri(view, spec.startUrl.c_str());
}

// Disconnects every handler that was given this object before anything else, because GTK and
// WebKit objects may outlive it.
GtkAppWindow::~GtkAppWindow() {
    endSetup(this);
    // Whoever still holds the widgets (a driver holds the web view) must not reach this object.
    if (themeHandler_) g_signal_handler_disconnect(gtk_settings_get_default(), themeHandler_);
    for (GObject* object : {G_OBJECT(window_), G_OBJECT(viewRef_.get()), G_OBJECT(content_.get())})
        if (object) g_signal_handlers_disconnect_by_data(object, this);
    // The drop handlers carry the drop state as their data, not this object, so they are removed
    // separately.
    if (viewRef_ && dragDropEnabled_) removeDropTarget(viewRef_.get());
    webview_.attach(nullptr);
    // destroyed_ is set first so destroy() and onDestroy treat the window as gone.
    if (!destroyed_ && window_) {
        destroyed_ = true;
        gtk_widget_destroy(GTK_WIDGET(window_));
    }
}

void GtkAppWindow::applySettings(const WindowSettings& s, const RgbaImage& icon) {
    gtk_window_set_title(window_, s.title.c_str());
    gtk_window_set_default_size(window_, static_cast<int>(s.width), static_cast<int>(s.height));
    gtk_window_set_resizable(window_, s.resizable);
    gtk_window_set_decorated(window_, s.decorations);
    gtk_window_set_deletable(window_, s.closable);
    gtk_window_set_keep_above(window_, s.alwaysOnTop);
    gtk_window_set_keep_below(window_, s.alwaysOnBottom);
    gtk_window_set_skip_taskbar_hint(window_, s.skipTaskbar);
    gtk_window_set_accept_focus(window_, true);
    gtk_window_set_focus_on_map(window_, s.focus);
    if (s.visibleOnAllWorkspaces) gtk_window_stick(window_);

    GdkGeometry geometry{};
    int hints = 0;
    // A size hint is set only when both halves are given, so a lone minWidth kept by the reader
    // has no effect.
    if (s.minWidth && s.minHeight) {
        geometry.min_width = static_cast<int>(*s.minWidth);
        geometry.min_height = static_cast<int>(*s.minHeight);
        hints |= GDK_HINT_MIN_SIZE;
    }
    if (s.maxWidth && s.maxHeight) {
        geometry.max_width = static_cast<int>(*s.maxWidth);
        geometry.max_height = static_cast<int>(*s.maxHeight);
        hints |= GDK_HINT_MAX_SIZE;
    }
    if (hints) gtk_window_set_geometry_hints(window_, nullptr, &geometry, GdkWindowHints(hints));

    // An explicit position needs both x and y and is truncated, so 20.5 becomes 20; otherwise
    // center applies if it was requested.
    if (s.x && s.y)
        gtk_window_move(window_, static_cast<int>(*s.x), static_cast<int>(*s.y));
    else if (s.center)
        gtk_window_set_position(window_, GTK_WIN_POS_CENTER);

    // The setting is process-wide, so other windows that are already connected get a ThemeChanged;
    // this window connects its own handler only after applySettings.
    if (s.theme)
        g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", *s.theme == Theme::Dark, nullptr);
    if (s.transparent) {
        // The RGBA visual is used only when the screen offers one.
        GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window_));
        if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(GTK_WIDGET(window_), visual);
        gtk_widget_set_app_paintable(GTK_WIDGET(window_), true);
    }

    // The icon is used only when the buffer holds at least width*height*4 bytes, for example 4096
    // bytes for a 32x32 icon; rows are read as tightly packed RGBA.
    if (icon.width && icon.height && icon.pixels.size() >= size_t(icon.width) * icon.height * 4) {
        GBytes* bytes = g_bytes_new_static(icon.pixels.data(), icon.pixels.size());
        GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, true, 8, static_cast<int>(icon.width),
                                                      static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
        gtk_window_set_icon(window_, pixbuf);
        g_object_unref(pixbuf);
        g_bytes_unref(bytes);
    }

    // Maximize and fullscreen come after the size and position have been set.
    if (s.maximized) gtk_window_maximize(window_);
    if (s.fullscreen) gtk_window_fullscreen(window_);
}

WebKitWebView* GtkAppWindow::makeWebView(const WebViewSpec& spec, WebKitWebContext* context) {
    // content_ keeps the manager so the destructor can disconnect the message handler from it.
    content_ = GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
    WebKitUserContentManager* content = content_.get();
    // Each init script is injected into the top frame only, at document start, in the order given.
    for (const std::string& source : spec.initScripts) {
        WebKitUserScript* script =
            webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    }
    // The signal detail and the registered handler name must be the same channel name, or messages
    // never reach onScriptMessage.
    const std::string messageSignal = std::string("script-message-received::") + kMessageChannelName;
    g_signal_connect(content, messageSignal.c_str(), G_CALLBACK(onScriptMessage), this);
    webkit_user_content_manager_register_script_message_handler(content, kMessageChannelName);

    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(settings, spec.devtools);
    webkit_settings_set_javascript_can_access_clipboard(settings, false);
    if (spec.userAgent) webkit_settings_set_user_agent(settings, spec.userAgent->c_str());

    // Schemes go onto the context before its first web view exists.
    for (const auto& entry : spec.schemes) registerScheme(context, entry.first);

    // The context may be shared with other views, so everything specific to this view goes on the
    // view itself.
    auto* view =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content,
                                     "settings", settings, "is-controlled-by-automation", spec.automation, nullptr));
    g_object_unref(settings);
    if (!view) return nullptr;

    // The view owns its own copy of the handlers, freed together with the view, so views on a
    // shared context keep separate handlers.
    auto* schemes = new SchemeMap;
    for (const auto& [name, handler] : spec.schemes) schemes->insert_or_assign(name, handler);
    g_object_set_data_full(G_OBJECT(view), kSchemesKey, schemes, [](gpointer p) { delete static_cast<SchemeMap*>(p); });

    if (spec.invocations) connectInvocations(view, spec.invocations);
    g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
    g_signal_connect(view, "close", G_CALLBACK(onCloseRequestFromView), this);
    // Returning TRUE for a touchpad pinch stops the event from propagating; every other event
    // passes on.
    if (!spec.zoomHotkeys) {
        // The engine zooms nothing by itself; only a touchpad pinch would, so it is swallowed here.
        g_signal_connect(view, "event", G_CALLBACK(+[](GtkWidget*, GdkEvent* event, gpointer) -> gboolean {
                             return event->type == GDK_TOUCHPAD_PINCH;
                         }),
                         nullptr);
    } else {
        // With Ctrl held, plus, equal and keypad add multiply the zoom by 1.1, and minus divides
        // by it, so 1.0 goes to 1.1 and then 1.21. Ctrl+0 resets the zoom to 1.0, and other keys
        // pass through.
        g_signal_connect(view, "key-press-event",
                         G_CALLBACK(+[](GtkWidget* widget, GdkEventKey* key, gpointer) -> gboolean {
                             if (!(key->state & GDK_CONTROL_MASK)) return false;
                             auto* web = WEBKIT_WEB_VIEW(widget);
                             const double level = webkit_web_view_get_zoom_level(web);
                             switch (key->keyval) {
                                 case GDK_KEY_plus:
                                 case GDK_KEY_equal:
                                 case GDK_KEY_KP_Add: webkit_web_view_set_zoom_level(web, level * 1.1); return true;
                                 case GDK_KEY_minus:
                                 case GDK_KEY_KP_Subtract:
                                     webkit_web_view_set_zoom_level(web, level / 1.1);
                                     return true;
                                 case GDK_KEY_0: webkit_web_view_set_zoom_level(web, 1.0); return true;
                                 default: return false;
                             }
                         }),
                         nullptr);
    }
    return view;
}

std::string GtkAppWindow::title() const {
    const char* text = gtk_window_get_title(window_);
    return text ? text : "";
}

// GTK's integer scale factor, returned as a double.
double GtkAppWindow::scaleFactor() const { return gtk_widget_get_scale_factor(GTK_WIDGET(window_)); }

// The client-area origin in screen coordinates; it stays at 0,0 until the window is realized.
PhysicalPosition GtkAppWindow::innerPosition() const {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_));
    int x = 0, y = 0;
    if (gdk) gdk_window_get_origin(gdk, &x, &y);
    return {scaled(x, scaleFactor()), scaled(y, scaleFactor())};
}

// The frame extents include the decorations; they stay zero until the window is realized.
PhysicalPosition GtkAppWindow::outerPosition() const {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_));
    GdkRectangle frame{};
    if (gdk) gdk_window_get_frame_extents(gdk, &frame);
    return {scaled(frame.x, scaleFactor()), scaled(frame.y, scaleFactor())};
}

PhysicalSize GtkAppWindow::innerSize() const {
    int width = 0, height = 0;
    gtk_window_get_size(window_, &width, &height);
    return {static_cast<std::uint32_t>(scaled(width, scaleFactor())),
            static_cast<std::uint32_t>(scaled(height, scaleFactor()))};
}

// Before the window is realized there is no frame, so this returns the inner size.
PhysicalSize GtkAppWindow::outerSize() const {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_));
    if (!gdk) return innerSize();
    GdkRectangle frame{};
    gdk_window_get_frame_extents(gdk, &frame);
    return {static_cast<std::uint32_t>(scaled(frame.width, scaleFactor())),
            static_cast<std::uint32_t>(scaled(frame.height, scaleFactor()))};
}

bool GtkAppWindow::isMaximized() const { return gtk_window_is_maximized(window_); }
// state_ comes from the last window-state-event, so these stay false until one has arrived.
bool GtkAppWindow::isMinimized() const { return state_ & GDK_WINDOW_STATE_ICONIFIED; }
bool GtkAppWindow::isFullscreen() const { return state_ & GDK_WINDOW_STATE_FULLSCREEN; }
bool GtkAppWindow::isFocused() const { return gtk_window_is_active(window_); }
bool GtkAppWindow::isVisible() const { return gtk_widget_get_visible(GTK_WIDGET(window_)); }
bool GtkAppWindow::isDecorated() const { return gtk_window_get_decorated(window_); }
bool GtkAppWindow::isResizable() const { return gtk_window_get_resizable(window_); }
bool GtkAppWindow::isClosable() const { return gtk_window_get_deletable(window_); }
Theme GtkAppWindow::theme() const { return prefersDark() ? Theme::Dark : Theme::Light; }

// This does nothing when the window cannot be resized or maximized.
void GtkAppWindow::toggleMaximize() {
    if (!isResizable() || !maximizable_) return;
    if (isMaximized())
        gtk_window_unmaximize(window_);
    else
        gtk_window_maximize(window_);
}

// Geometry and work area are scaled by the monitor's own factor, not the window's, and the name
// stays empty when the monitor reports no model.
MonitorInfo GtkAppWindow::describe(GdkMonitor* monitor) const {
    MonitorInfo info;
    const double scale = gdk_monitor_get_scale_factor(monitor);
    if (const char* model = gdk_monitor_get_model(monitor)) info.name = model;
    GdkRectangle geometry{}, workArea{};
    gdk_monitor_get_geometry(monitor, &geometry);
    gdk_monitor_get_workarea(monitor, &workArea);
    info.position = {scaled(geometry.x, scale), scaled(geometry.y, scale)};
    info.size = {static_cast<std::uint32_t>(scaled(geometry.width, scale)),
                 static_cast<std::uint32_t>(scaled(geometry.height, scale))};
    info.workAreaPosition = {scaled(workArea.x, scale), scaled(workArea.y, scale)};
    info.workAreaSize = {static_cast<std::uint32_t>(scaled(workArea.width, scale)),
                         static_cast<std::uint32_t>(scaled(workArea.height, scale))};
    info.scaleFactor = scale;
    return info;
}

std::vector<MonitorInfo> GtkAppWindow::availableMonitors() const {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
    std::vector<MonitorInfo> monitors;
    for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i)
        monitors.push_back(describe(gdk_display_get_monitor(display, i)));
    return monitors;
}

// Returns nullopt until the window is realized.
std::optional<MonitorInfo> GtkAppWindow::currentMonitor() const {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_));
    GdkMonitor* monitor = gdk ? gdk_display_get_monitor_at_window(display, gdk) : nullptr;
    return monitor ? std::optional(describe(monitor)) : std::nullopt;
}

std::optional<MonitorInfo> GtkAppWindow::primaryMonitor() const {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // Falls back to the first monitor when no primary is set, and returns nullopt when there are
    // none.
    if (!monitor && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    return monitor ? std::optional(describe(monitor)) : std::nullopt;
}

std::optional<MonitorInfo> GtkAppWindow::monitorFromPoint(double x, double y) const {
    // The point is physical; monitors are matched by their physical bounds.
    for (const MonitorInfo& monitor : availableMonitors()) {
        // Bounds are half-open, so on a monitor at x 0 that is 1920 wide, x = 1920 falls outside
        // it.
        if (x >= monitor.position.x && y >= monitor.position.y && x < monitor.position.x + monitor.size.width &&
            y < monitor.position.y + monitor.size.height)
            return monitor;
    }
    return std::nullopt;
}

// Screen coordinates of the pointer, scaled by this window's factor; they stay 0,0 when the seat
// has no pointer.
PhysicalPosition GtkAppWindow::cursorPosition() const {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    int x = 0, y = 0;
    if (pointer) gdk_device_get_position(pointer, nullptr, &x, &y);
    return {scaled(x, scaleFactor()), scaled(y, scaleFactor())};
}

void GtkAppWindow::destroy() {
    if (destroyed_) return;
    gtk_widget_destroy(GTK_WIDGET(window_));
}

// emit's result decides whether the close goes ahead; the handler always returns true so GTK's
// default never destroys the window itself.
gboolean GtkAppWindow::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
    return guarded("onDelete", [&] {
        auto* window = static_cast<GtkAppWindow*>(self);
        const bool allowed = window->emit({WindowEvent::Kind::CloseRequested});
        if (allowed) window->destroy();
        return true;  // the window goes through destroy(), never GTK's default
    });
}

// destroyed_ makes this run once, even though both destroy() and the destructor may start a
// destroy.
void GtkAppWindow::onDestroy(GtkWidget*, gpointer self) {
    guarded("onDestroy", [&] {
        auto* window = static_cast<GtkAppWindow*>(self);
        if (window->destroyed_) return;
        window->destroyed_ = true;
        endSetup(window);
        // Leave the loop's window list first, so listeners of the event see the windows that remain;
        // the object itself is freed later by the loop.
        if (window->onDestroyed_) window->onDestroyed_(*window);
        window->emit({WindowEvent::Kind::Destroyed});
    });
}

// Resized and Moved are emitted only when the physical values change. Returning false lets GTK go
// on with its default handling.
gboolean GtkAppWindow::onConfigure(GtkWidget*, GdkEventConfigure*, gpointer self) {
    return guarded("onConfigure", [&] {
        auto* window = static_cast<GtkAppWindow*>(self);
        const PhysicalSize size = window->innerSize();
        const PhysicalPosition position = window->innerPosition();
        if (size.width != window->lastSize_.width || size.height != window->lastSize_.height) {
            window->lastSize_ = size;
            WindowEvent event{WindowEvent::Kind::Resized};
            event.size = size;
            window->emit(event);
        }
        if (position.x != window->lastPosition_.x || position.y != window->lastPosition_.y) {
            window->lastPosition_ = position;
            WindowEvent event{WindowEvent::Kind::Moved};
            event.position = position;
            window->emit(event);
        }
        return false;
    });
}

gboolean GtkAppWindow::onFocusIn(GtkWidget*, GdkEvent*, gpointer self) {
    return guarded("onFocusIn", [&] {
        static_cast<GtkAppWindow*>(self)->emit({WindowEvent::Kind::Focused});
        return false;
    });
}

gboolean GtkAppWindow::onFocusOut(GtkWidget*, GdkEvent*, gpointer self) {
    return guarded("onFocusOut", [&] {
        static_cast<GtkAppWindow*>(self)->emit({WindowEvent::Kind::Blurred});
        return false;
    });
}

void GtkAppWindow::onScaleFactor(GObject*, GParamSpec*, gpointer self) {
    guarded("onScaleFactor", [&] {
        auto* window = static_cast<GtkAppWindow*>(self);
        WindowEvent event{WindowEvent::Kind::ScaleChanged};
        event.scaleFactor = window->scaleFactor();
        // The inner size is sent along because its physical value changes with the factor.
        event.size = window->innerSize();
        window->emit(event);
    });
}

void GtkAppWindow::onThemeSetting(GObject*, GParamSpec*, gpointer self) {
    guarded("onThemeSetting", [&] {
        auto* window = static_cast<GtkAppWindow*>(self);
        WindowEvent event{WindowEvent::Kind::ThemeChanged};
        event.theme = window->theme();
        window->emit(event);
    });
}

void GtkAppWindow::onRealize(GtkWidget* widget, gpointer self) {
    guarded("onRealize", [&] {
        auto* window = static_cast<GtkAppWindow*>(self);
        // When one of the two functions is disabled, the WM function set is changed; otherwise it
        // is left as it is.
        if (window->maximizable_ && window->minimizable_) return;
        int functions = GDK_FUNC_ALL;
        if (!window->maximizable_) functions |= GDK_FUNC_MAXIMIZE;  // with FUNC_ALL set, listed bits are removed
        if (!window->minimizable_) functions |= GDK_FUNC_MINIMIZE;
        gdk_window_set_functions(gtk_widget_get_window(widget), GdkWMFunction(functions));
    });
}

gboolean GtkAppWindow::onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self) {
    return guarded("onWindowState", [&] {
        // Stores the whole state bitmask, which isMinimized and isFullscreen read.
        static_cast<GtkAppWindow*>(self)->state_ = event->new_window_state;
        return false;
    });
}

void GtkAppWindow::onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    guarded("onScriptMessage", [&] {
        auto* window = static_cast<GtkAppWindow*>(self);
        if (!window->onMessage_) return;
        JSCValue* value = webkit_javascript_result_get_js_value(result);
        // Only string messages are forwarded; the second argument is always passed empty.
        if (!jsc_value_is_string(value)) return;
        gchar* text = jsc_value_to_string(value);
        std::string message = text ? text : "";
        g_free(text);
        window->onMessage_(std::move(message), std::string());
    });
}

void GtkAppWindow::onLoadChanged(WebKitWebView* view, WebKitLoadEvent load, gpointer self) {
    guarded("onLoadChanged", [&] {
        auto* window = static_cast<GtkAppWindow*>(self);
        // A commit reports the new URL; only a finished load counts as the page being shown.
        if (load == WEBKIT_LOAD_COMMITTED) {
            WindowEvent event{WindowEvent::Kind::PageCommitted};
            const char* uri = webkit_web_view_get_uri(view);
            event.url = uri ? uri : "";
            window->emit(event);
            return;
        }
        if (load != WEBKIT_LOAD_FINISHED) return;
        window->pageShown_ = true;
        // Once the first page has finished loading, fatal engine records no longer count as this
        // window's creation failure.
        endSetup(window);
        WindowEvent event{WindowEvent::Kind::PageLoaded};
        const char* uri = webkit_web_view_get_uri(view);
        event.url = uri ? uri : "";
        window->emit(event);
    });
}

gboolean GtkAppWindow::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self) {
    return guarded("onWebProcessTerminated", [&] {
        auto* window = static_cast<GtkAppWindow*>(self);
        // Before the first page is shown, a terminated content process is reported as a creation
        // failure and marked handled by returning true.
        if (window->pageShown_) return false;  // later crashes are the engine's to report in the page
        WindowEvent event{WindowEvent::Kind::CreationFailed};
        event.error = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                          ? "the web content process ran out of memory"
                          : "the web content process could not be started";
        window->emit(event);
        return true;
    });
}

// gtk_window_close goes through delete-event, so the usual CloseRequested path and its veto still
// apply.
void GtkAppWindow::onCloseRequestFromView(WebKitWebView*, gpointer self) {
    guarded("onCloseRequestFromView", [&] {
        // A driver ending its session closes the web view: close the window as the user would.
        gtk_window_close(static_cast<GtkAppWindow*>(self)->window_);
    });
}

}  // namespace morvane::gtk
