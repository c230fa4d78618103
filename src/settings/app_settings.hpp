#pragma once
// The application's configuration, fixed at build time and compiled in as a constant record.

#include <map>
#include <optional>
#include <string>
#include <variant>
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

// Directive name -> its sources, e.g. "img-src" -> {"'self'", "data:"}.
using PolicyDirectives = std::map<std::string, std::vector<std::string>>;
// A content security policy: one policy text, or its directives one by one.
using ContentSecurityPolicy = std::variant<std::string, PolicyDirectives>;
// Leave the whole asset policy alone (a flag), or only these directives.
using KeepAssetPolicy = std::variant<bool, std::vector<std::string>>;

struct FileSchemeSettings {
    bool enabled = false;
    std::vector<std::string> allow;  // path patterns the scheme may serve
    std::vector<std::string> deny;   // path patterns it must not serve, even if allowed
    bool operator==(const FileSchemeSettings&) const = default;
};

struct SecuritySettings {
    std::optional<ContentSecurityPolicy> contentSecurityPolicy;
    std::optional<ContentSecurityPolicy> devContentSecurityPolicy;
    bool freezeObjectPrototype = false;
    std::optional<KeepAssetPolicy> keepAssetPolicyUnchanged;
    FileSchemeSettings fileScheme;
    InvocationPattern invocationPattern = InvocationPattern::Direct;
    std::optional<std::string> isolationFolder;   // the isolation pages, when the pattern is Isolated
    std::vector<std::string> inlineCapabilities;  // each a capability as JSON text, for the grants resolver
    bool operator==(const SecuritySettings&) const = default;
};

struct AppSection {
    std::vector<WindowSettings> windows;
    SecuritySettings security;
    std::optional<std::string> trayIcon;  // tray icon settings as JSON text; this host has no tray
    bool macPrivateApi = false;
    bool exposeBridgeGlobal = false;
    bool operator==(const AppSection&) const = default;
};

// Where the front end comes from: its output folder or a list of its files (paths relative to the
// settings file), or a URL that app paths are resolved against.
struct FrontendSource {
    enum class Kind { Folder, Files, Url };
    Kind kind = Kind::Folder;
    std::string location;            // the folder or the URL
    std::vector<std::string> files;  // Kind::Files
    bool isUrl() const { return kind == Kind::Url; }
    bool operator==(const FrontendSource&) const = default;
};

struct BuildSection {
    std::optional<std::string> devServerUrl;
    std::optional<FrontendSource> frontendFolder;
    bool operator==(const BuildSection&) const = default;
};

// How the Windows installer provides the web view runtime. Every installer-side mode but Skip
// carries the silent flag; FixedRuntime carries the runtime's folder instead.
enum class WebView2InstallMode { Skip, DownloadBootstrapper, EmbedBootstrapper, OfflineInstaller, FixedRuntime };

struct BundleSection {
    std::vector<std::string> iconFiles;
    WebView2InstallMode webView2Install = WebView2InstallMode::DownloadBootstrapper;
    bool webView2Silent = true;
    std::optional<std::string> fixedRuntimePath;
    bool operator==(const BundleSection&) const = default;
};

struct AppSettings {
    std::optional<std::string> schema;  // the settings file's schema reference; nobody reads it
    std::optional<std::string> productName;
    std::optional<std::string> version;
    std::string identifier;
    std::optional<std::string> description;
    AppSection app;
    BuildSection build;
    BundleSection bundle;
    std::map<std::string, std::string> commandGroupSettings;  // group name -> its settings as JSON text
    bool operator==(const AppSettings&) const = default;
};

// The record compiled into the executable (generated at build time from the settings file).
const AppSettings& embeddedSettings();

}  // namespace morvane
