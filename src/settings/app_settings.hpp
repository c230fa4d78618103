#pragma once
// The application's configuration, fixed at build time and compiled in as a constant record.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morvane {

// A window's first page: a path served by the app scheme, or an absolute URL.
struct PageUrl {
    enum class Kind { App, External };
    Kind kind = Kind::App;
    std::string value = "index.html";
    bool operator==(const PageUrl&) const = default;
};

enum class Theme { Light, Dark };
enum class TitleBarStyle { Visible, Transparent, Overlay };

struct WindowEffects {
    std::vector<std::string> effects;
    std::optional<std::string> state;
    std::optional<double> radius;
    std::optional<std::string> color;
    bool operator==(const WindowEffects&) const = default;
};

struct WindowSettings {
    std::string label = "main";
    PageUrl url;
    std::optional<std::string> userAgent;
    bool dragDropEnabled = true;
    bool center = false;
    std::optional<double> x;
    std::optional<double> y;
    double width = 800;
    double height = 600;
    std::optional<double> minWidth;
    std::optional<double> minHeight;
    std::optional<double> maxWidth;
    std::optional<double> maxHeight;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    std::string title = kDefaultWindowTitle;
    bool fullscreen = false;
    bool focus = true;
    bool transparent = false;
    bool maximized = false;
    bool visible = true;
    bool decorations = true;
    bool alwaysOnBottom = false;
    bool alwaysOnTop = false;
    bool visibleOnAllWorkspaces = false;
    bool contentProtected = false;
    bool skipTaskbar = false;
    std::optional<Theme> theme;
    TitleBarStyle titleBarStyle = TitleBarStyle::Visible;
    bool hiddenTitle = false;
    bool acceptFirstMouse = false;
    std::optional<std::string> tabbingIdentifier;
    std::optional<std::string> additionalBrowserArgs;
    bool shadow = true;
    std::optional<WindowEffects> windowEffects;
    bool incognito = false;
    std::optional<std::string> parent;
    std::optional<std::string> proxyUrl;
    bool zoomHotkeysEnabled = false;

    static constexpr const char* kDefaultWindowTitle = "Cloud App";
    bool operator==(const WindowSettings&) const = default;
};

enum class InvocationPattern { Direct, Isolated };

struct SecuritySettings {
    std::optional<std::string> contentSecurityPolicy;
    std::optional<std::string> devContentSecurityPolicy;
    bool freezeObjectPrototype = false;
    InvocationPattern invocationPattern = InvocationPattern::Direct;
};

struct AppSection {
    std::vector<WindowSettings> windows;
    SecuritySettings security;
    bool macPrivateApi = false;
    bool exposeBridgeGlobal = false;
};

struct BuildSection {
    std::optional<std::string> devServerUrl;
    std::optional<std::string> frontendFolder;
};

enum class WebView2InstallMode { Skip, DownloadBootstrapper, EmbedBootstrapper, OfflineInstaller, FixedRuntime };

struct BundleSection {
    std::vector<std::string> iconFiles;
    WebView2InstallMode webView2Install = WebView2InstallMode::DownloadBootstrapper;
    bool webView2Silent = true;
    std::optional<std::string> fixedRuntimePath;
};

struct AppSettings {
    std::optional<std::string> productName;
    std::optional<std::string> version;
    std::string identifier;
    std::optional<std::string> description;
    AppSection app;
    BuildSection build;
    BundleSection bundle;
};

// The record compiled into the executable (generated at build time from the settings file).
const AppSettings& embeddedSettings();

}  // namespace morvane
