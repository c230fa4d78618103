/*
 * Turns an AppSettings record into the text of a C++ file whose function rebuilds the same record
 * from literals. embeddedSettingsSource writes the file skeleton and one assignment statement per
 * field of s, while small helpers each render one value type as a C++ expression. writeWindow
 * emits a separate block for each window. Strings go through cppStringLiteral, so any byte
 * survives, and absent optionals become std::nullopt. The generated accessor builds the record
 * once, on its first call, and returns a reference to it.
 */
#include "settings_source.hpp"

#include <charconv>
#include <sstream>

#include "cpp_literal.hpp"

namespace morvane::tools {

namespace {

// No line width is passed, so the literal stays on one line; for example, a"b becomes "a\042b".
std::string text(const std::string& value) { return cppStringLiteral(value); }

// std::to_chars without a precision gives the shortest text that reads back as the same double.
// The suffix keeps it a floating literal: 800 gives "800" and then "800.0", 0.5 stays "0.5", and
// 1e+20 keeps its exponent. Sixty-four characters is more than that text ever needs.
std::string number(double value) {
    char digits[64];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::string out(digits, end);
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

std::string boolean(bool value) { return value ? "true" : "false"; }

// An engaged optional goes through the given writer and an empty one becomes std::nullopt; the
// writer returns std::string, so both branches of the conditional share that type.
template <class T, class Write>
std::string optional(const std::optional<T>& value, Write write) {
    return value ? write(*value) : "std::nullopt";
}

// The vector type is named explicitly, so an empty list still has a type and, inside a variant's
// braces, selects the vector alternative; values a and b give std::vector<std::string>{"a", "b"}.
std::string textList(const std::vector<std::string>& values) {
    std::string out = "std::vector<std::string>{";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + text(values[i]);
    return out + "}";
}

// The string form is wrapped in std::string(...) so the variant is built from a std::string, not a
// character pointer. The directive form writes each directive and its source list as a brace pair,
// leaving a trailing comma that brace initialisation accepts.
std::string policy(const ContentSecurityPolicy& value) {
    if (const auto* policyText = std::get_if<std::string>(&value))
        return "ContentSecurityPolicy{std::string(" + text(*policyText) + ")}";
    std::string out = "ContentSecurityPolicy{PolicyDirectives{";
    for (const auto& [directive, sources] : std::get<PolicyDirectives>(value)) {
        out += "{" + text(directive) + ", " + textList(sources) + "}, ";
    }
    return out + "}}";
}

// A bool becomes KeepAssetPolicy{true} or KeepAssetPolicy{false}; otherwise the typed vector from
// textList selects the list alternative.
std::string keepAssetPolicy(const KeepAssetPolicy& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return "KeepAssetPolicy{" + boolean(*flag) + "}";
    return "KeepAssetPolicy{" + textList(std::get<std::vector<std::string>>(value)) + "}";
}

// Any kind other than App is written as External.
std::string pageUrl(const PageUrl& url) {
    return std::string("PageUrl{PageUrl::Kind::") + (url.kind == PageUrl::Kind::App ? "App" : "External") + ", " +
           text(url.value) + "}";
}

// Only Light is recognised; every other value is written as Theme::Dark.
std::string theme(Theme value) { return value == Theme::Light ? "Theme::Light" : "Theme::Dark"; }

// Maps each enumerator to its qualified name in the generated code.
std::string titleBarStyle(TitleBarStyle value) {
    switch (value) {
        case TitleBarStyle::Visible: return "TitleBarStyle::Visible";
        case TitleBarStyle::Transparent: return "TitleBarStyle::Transparent";
        case TitleBarStyle::Overlay: return "TitleBarStyle::Overlay";
    }
    return "";
}

// The four values are positional, so their order must match how WindowEffects is
// brace-initialised: effects, state, radius, color.
std::string windowEffects(const WindowEffects& effects) {
    return "WindowEffects{" + textList(effects.effects) + ", " + optional(effects.state, text) + ", " +
           optional(effects.radius, number) + ", " + optional(effects.color, text) + "}";
}

// Kinds other than Folder and Files become Url, and location and files are written whatever the
// kind.
std::string frontendSource(const FrontendSource& source) {
    const char* kind = source.kind == FrontendSource::Kind::Folder  ? "Folder"
                       : source.kind == FrontendSource::Kind::Files ? "Files"
                                                                    : "Url";
    return std::string("FrontendSource{FrontendSource::Kind::") + kind + ", " + text(source.location) + ", " +
           textList(source.files) + "}";
}

// Maps each install mode to its qualified enumerator name.
std::string installMode(WebView2InstallMode mode) {
    switch (mode) {
        case WebView2InstallMode::Skip: return "WebView2InstallMode::Skip";
        case WebView2InstallMode::DownloadBootstrapper: return "WebView2InstallMode::DownloadBootstrapper";
        case WebView2InstallMode::EmbedBootstrapper: return "WebView2InstallMode::EmbedBootstrapper";
        case WebView2InstallMode::OfflineInstaller: return "WebView2InstallMode::OfflineInstaller";
        case WebView2InstallMode::FixedRuntime: return "WebView2InstallMode::FixedRuntime";
    }
    return "";
}

// Each window becomes its own braced block with a local w, so successive windows can reuse the
// name. Every field listed here is assigned even when it holds its default value, and the finished
// window is moved onto s.app.windows.
void writeWindow(std::ostream& out, const WindowSettings& w) {
    // Prints one assignment at the block's eight-space indent, for example w.width = 800.0;.
    auto set = [&](const char* field, const std::string& value) {
        out << "        w." << field << " = " << value << ";\n";
    };
    out << "    {\n        WindowSettings w;\n";
    set("label", text(w.label));
    set("url", pageUrl(w.url));
    set("userAgent", optional(w.userAgent, text));
    set("dragDropEnabled", boolean(w.dragDropEnabled));
    set("center", boolean(w.center));
    set("x", optional(w.x, number));
    set("y", optional(w.y, number));
    set("width", number(w.width));
    set("height", number(w.height));
    set("minWidth", optional(w.minWidth, number));
    set("minHeight", optional(w.minHeight, number));
    set("maxWidth", optional(w.maxWidth, number));
    set("maxHeight", optional(w.maxHeight, number));
    set("resizable", boolean(w.resizable));
    set("maximizable", boolean(w.maximizable));
    set("minimizable", boolean(w.minimizable));
    set("closable", boolean(w.closable));
    set("title", text(w.title));
    set("fullscreen", boolean(w.fullscreen));
    set("focus", boolean(w.focus));
    set("transparent", boolean(w.transparent));
    set("maximized", boolean(w.maximized));
    set("visible", boolean(w.visible));
    set("decorations", boolean(w.decorations));
    set("alwaysOnBottom", boolean(w.alwaysOnBottom));
    set("alwaysOnTop", boolean(w.alwaysOnTop));
    set("visibleOnAllWorkspaces", boolean(w.visibleOnAllWorkspaces));
    set("contentProtected", boolean(w.contentProtected));
    set("skipTaskbar", boolean(w.skipTaskbar));
    set("theme", optional(w.theme, theme));
    set("titleBarStyle", titleBarStyle(w.titleBarStyle));
    set("hiddenTitle", boolean(w.hiddenTitle));
    set("acceptFirstMouse", boolean(w.acceptFirstMouse));
    set("tabbingIdentifier", optional(w.tabbingIdentifier, text));
    set("additionalBrowserArgs", optional(w.additionalBrowserArgs, text));
    set("shadow", boolean(w.shadow));
    set("windowEffects", optional(w.windowEffects, windowEffects));
    set("incognito", boolean(w.incognito));
    set("parent", optional(w.parent, text));
    set("proxyUrl", optional(w.proxyUrl, text));
    set("zoomHotkeysEnabled", boolean(w.zoomHotkeysEnabled));
    out << "        s.app.windows.push_back(std::move(w));\n    }\n";
}

}  // namespace

// Assembles the whole file: includes, an anonymous-namespace makeEmbeddedSettings that fills s
// field by field, and then the public accessor named functionName. settingsFileName appears only
// in the header comment.
std::string embeddedSettingsSource(const AppSettings& settings, std::string_view settingsFileName,
                                   std::string_view functionName) {
    std::ostringstream out;
    // field is pasted verbatim as a member path, so "app.security.fileScheme.enabled" yields
    // s.app.security.fileScheme.enabled = true; for an enabled scheme.
    auto set = [&](const char* field, const std::string& value) {
        out << "    s." << field << " = " << value << ";\n";
    };
    const SecuritySettings& security = settings.app.security;

    // <utility> is included for the std::move that each window block emits.
    out << "// Generated by compile-settings from " << settingsFileName << "; edit that file instead.\n"
        << "#include <utility>\n\n#include \"settings/app_settings.hpp\"\n\n"
        << "namespace morvane {\n\nnamespace {\n\nAppSettings makeEmbeddedSettings() {\n    AppSettings s;\n";
    set("schema", optional(settings.schema, text));
    set("productName", optional(settings.productName, text));
    set("version", optional(settings.version, text));
    set("identifier", text(settings.identifier));
    set("description", optional(settings.description, text));
    // Windows are emitted in their stored order, so the generated vector keeps that order.
    for (const WindowSettings& window : settings.app.windows) writeWindow(out, window);
    set("app.security.contentSecurityPolicy", optional(security.contentSecurityPolicy, policy));
    set("app.security.devContentSecurityPolicy", optional(security.devContentSecurityPolicy, policy));
    set("app.security.freezeObjectPrototype", boolean(security.freezeObjectPrototype));
    set("app.security.keepAssetPolicyUnchanged", optional(security.keepAssetPolicyUnchanged, keepAssetPolicy));
    set("app.security.fileScheme.enabled", boolean(security.fileScheme.enabled));
    set("app.security.fileScheme.allow", textList(security.fileScheme.allow));
    set("app.security.fileScheme.deny", textList(security.fileScheme.deny));
    set("app.security.invocationPattern", security.invocationPattern == InvocationPattern::Direct
                                              ? "InvocationPattern::Direct"
                                              : "InvocationPattern::Isolated");
    set("app.security.isolationFolder", optional(security.isolationFolder, text));
    set("app.security.inlineCapabilities", textList(security.inlineCapabilities));
    set("app.trayIcon", optional(settings.app.trayIcon, text));
    set("app.macPrivateApi", boolean(settings.app.macPrivateApi));
    set("app.exposeBridgeGlobal", boolean(settings.app.exposeBridgeGlobal));
    set("build.devServerUrl", optional(settings.build.devServerUrl, text));
    set("build.frontendFolder", optional(settings.build.frontendFolder, frontendSource));
    set("bundle.iconFiles", textList(settings.bundle.iconFiles));
    set("bundle.webView2Install", installMode(settings.bundle.webView2Install));
    set("bundle.webView2Silent", boolean(settings.bundle.webView2Silent));
    set("bundle.fixedRuntimePath", optional(settings.bundle.fixedRuntimePath, text));
    // Each command group's settings value is embedded as a string literal and inserted under the
    // group name, in the map's iteration order.
    for (const auto& [group, groupSettings] : settings.commandGroupSettings) {
        out << "    s.commandGroupSettings.emplace(" << text(group) << ", " << text(groupSettings) << ");\n";
    }
    // The function-local static is initialised once, on the first call, and the language makes
    // that initialisation thread-safe; later calls return the same object.
    out << "    return s;\n}\n\n}  // namespace\n\n"
        << "const AppSettings& " << functionName << "() {\n"
        << "    static const AppSettings settings = makeEmbeddedSettings();\n"
        << "    return settings;\n}\n\n}  // namespace morvane\n";
    return out.str();
}

}  // namespace morvane::tools
