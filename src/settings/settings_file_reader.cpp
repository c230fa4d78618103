/*
 * Reads the settings file's JSON text into an AppSettings record and a list of warnings.
 * readSettingsFile parses with duplicate keys rejected, then hands each top-level section to its
 * reader; each reader first rejects unknown keys through expectSection, then fills a default-built
 * record only for the members present, via ifPresent, which passes each member's dotted path such
 * as "app.security.fileScheme". Every error is a JsonReadError naming that path; only unknown keys
 * inside window records become warnings instead. Free-form parts (the tray icon, capabilities,
 * command group settings) are kept as JSON text for later readers.
 */
#include "settings/settings_file_reader.hpp"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "ground/package_metadata.hpp"
#include "settings/json_fields.hpp"
#include "settings/window_settings_reader.hpp"

namespace morvane {

namespace {

using Keys = std::initializer_list<std::string_view>;

// Builds dotted paths: an empty path gives the bare key, so top-level names have no leading dot;
// "app" and "security" give "app.security".
std::string joined(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
}

// A typo in a section would otherwise silently leave a default in place.
const Json& expectSection(const Json& value, std::string_view path, Keys known) {
    // A non-object fails with a type message before any key is checked.
    expectObject(value, path);
    for (const auto& [key, member] : value.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            // The first unknown key stops the read, e.g. "unknown key `app.securty`".
            throw JsonReadError("unknown key `" + joined(path, key) + "`");
        }
    }
    return value;
}

// Calls `read` with the member's value and its full name, if the object has the member.
template <class Read>
void ifPresent(const Json& object, std::string_view path, std::string_view key, Read read) {
    // An absent member leaves the record's default in place; a present one, even null, is handed
    // to read.
    if (auto it = object.find(key); it != object.end()) read(*it, joined(path, key));
}

bool isIdentifierLabel(std::string_view label) {
    // A label starts with a lower-case letter and continues with lower-case letters, digits or
    // hyphens: "my-app2" passes, while "2app", "App" and an empty label fail.
    if (label.empty() || label[0] < 'a' || label[0] > 'z') return false;
    return std::all_of(label.begin(), label.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// Reverse domain-name form: three lower-case labels, e.g. "com.example.app".
std::string readIdentifier(const Json& value, const std::string& field) {
    std::string identifier = readText(value, field);
    auto first = identifier.find('.');
    // The second dot is searched for only when a first one exists, keeping npos otherwise.
    auto second = first == std::string::npos ? first : identifier.find('.', first + 1);
    // Exactly two dots: for "studio.morvane.cloud", first is 6 and second 14, giving the labels
    // "studio", "morvane" and "cloud"; "com.example", "a.b.c.d" and "com..app" all fail.
    bool wellFormed = second != std::string::npos && identifier.find('.', second + 1) == std::string::npos &&
                      isIdentifierLabel(std::string_view(identifier).substr(0, first)) &&
                      isIdentifierLabel(std::string_view(identifier).substr(first + 1, second - first - 1)) &&
                      isIdentifierLabel(std::string_view(identifier).substr(second + 1));
    if (!wellFormed) {
        throw JsonReadError("`" + field + "` \"" + identifier +
                            "\" must be three lower-case labels separated by dots, like \"com.example.app\"");
    }
    return identifier;
}

std::string readVersion(const Json& value, const std::string& field) {
    std::string version = readText(value, field);
    // The parse only validates; the text is stored as written, so "1.2" is rejected and
    // "1.2.3-beta" kept verbatim.
    if (!parseSemVer(version)) {
        throw JsonReadError("`" + field + "` \"" + version + "\" is not a semantic version (MAJOR.MINOR.PATCH)");
    }
    return version;
}

std::string readUrl(const Json& value, const std::string& field) {
    std::string text = readText(value, field);
    if (!hasUrlScheme(text)) throw JsonReadError("`" + field + "` must be an absolute URL");
    return text;
}

ContentSecurityPolicy readPolicy(const Json& value, const std::string& field) {
    // A policy text is kept verbatim; an object's directive names are not checked, but each must
    // map to a list of strings, reported as e.g. "app.security.contentSecurityPolicy.img-src".
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_object()) throwWrongType(value, field, "a policy text or an object of directives");
    PolicyDirectives directives;
    for (const auto& [directive, sources] : value.items()) {
        directives[directive] = readTextList(sources, joined(field, directive));
    }
    return directives;
}

KeepAssetPolicy readKeepAssetPolicy(const Json& value, const std::string& field) {
    // true or false covers the whole policy; a list names single directives; any other type
    // throws.
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_array()) throwWrongType(value, field, "true, false or a list of directive names");
    return readTextList(value, field);
}

FileSchemeSettings readFileScheme(const Json& value, const std::string& path) {
    expectSection(value, path, {"enabled", "scope"});
    FileSchemeSettings fileScheme;
    ifPresent(value, path, "enabled",
              [&](const Json& v, const std::string& f) { fileScheme.enabled = readBool(v, f); });
    ifPresent(value, path, "scope", [&](const Json& scope, const std::string& scopePath) {
        // A bare list is the allow list; deny then stays empty.
        if (scope.is_array()) {
            fileScheme.allow = readTextList(scope, scopePath);
            return;
        }
        if (!scope.is_object())
            throwWrongType(scope, scopePath, "a list of paths or an object with `allow` and `deny`");
        // The object form takes only `allow` and `deny`, each optional.
        expectSection(scope, scopePath, {"allow", "deny"});
        ifPresent(scope, scopePath, "allow",
                  [&](const Json& v, const std::string& f) { fileScheme.allow = readTextList(v, f); });
        ifPresent(scope, scopePath, "deny",
                  [&](const Json& v, const std::string& f) { fileScheme.deny = readTextList(v, f); });
    });
    return fileScheme;
}

// "direct", or {"isolated": "<folder of the isolation pages>"}.
void readInvocationPattern(const Json& value, const std::string& field, SecuritySettings& security) {
    // Only the exact string "direct" matches; any other string, "isolated" included, fails the
    // object check below.
    if (value == "direct") {
        security.invocationPattern = InvocationPattern::Direct;
        return;
    }
    if (!value.is_object()) throwWrongType(value, field, "\"direct\" or an object {\"isolated\": FOLDER}");
    expectSection(value, field, {"isolated"});
    auto folder = value.find("isolated");
    // An empty object passes the key check, so the folder's absence is caught here.
    if (folder == value.end())
        throw JsonReadError("`" + field + "` needs the folder of the isolation pages in `isolated`");
    security.invocationPattern = InvocationPattern::Isolated;
    security.isolationFolder = readText(*folder, joined(field, "isolated"));
}

std::vector<std::string> readCapabilities(const Json& value, const std::string& field) {
    // Anything but a list of objects and strings fails, naming the offending entry's index.
    if (!value.is_array()) throwWrongType(value, field, "a list of capabilities");
    std::vector<std::string> capabilities;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& capability = value[i];
        if (!capability.is_object() && !capability.is_string()) {
            throwWrongType(capability, field + "[" + std::to_string(i) + "]", "a capability object or identifier");
        }
        // Each entry is stored as its JSON text, so an identifier string keeps its quotes.
        capabilities.push_back(capability.dump());
    }
    return capabilities;
}

SecuritySettings readSecurity(const Json& value, const std::string& path) {
    expectSection(value, path,
                  {"contentSecurityPolicy", "devContentSecurityPolicy", "freezeObjectPrototype",
                   "keepAssetPolicyUnchanged", "fileScheme", "invocationPattern", "inlineCapabilities"});
    SecuritySettings security;
    ifPresent(value, path, "contentSecurityPolicy", [&](const Json& v, const std::string& f) {
        // readOptional makes null mean none, the same as leaving the key out.
        security.contentSecurityPolicy = readOptional(v, f, readPolicy);
    });
    ifPresent(value, path, "devContentSecurityPolicy", [&](const Json& v, const std::string& f) {
        security.devContentSecurityPolicy = readOptional(v, f, readPolicy);
    });
    ifPresent(value, path, "freezeObjectPrototype",
              [&](const Json& v, const std::string& f) { security.freezeObjectPrototype = readBool(v, f); });
    ifPresent(value, path, "keepAssetPolicyUnchanged", [&](const Json& v, const std::string& f) {
        security.keepAssetPolicyUnchanged = readOptional(v, f, readKeepAssetPolicy);
    });
    ifPresent(value, path, "fileScheme",
              [&](const Json& v, const std::string& f) { security.fileScheme = readFileScheme(v, f); });
    ifPresent(value, path, "invocationPattern",
              [&](const Json& v, const std::string& f) { readInvocationPattern(v, f, security); });
    ifPresent(value, path, "inlineCapabilities",
              [&](const Json& v, const std::string& f) { security.inlineCapabilities = readCapabilities(v, f); });
    return security;
}

std::vector<WindowSettings> readWindows(const Json& value, const std::string& path,
                                        std::vector<std::string>& warnings) {
    if (!value.is_array()) throwWrongType(value, path, "a list of window records");
    std::vector<WindowSettings> windows;
    // Labels seen so far, to reject a repeated label.
    std::set<std::string> labels;
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string where = path + "[" + std::to_string(i) + "]";
        try {
            windows.push_back(windowSettingsFromJson(value[i]));
        } catch (const JsonReadError& error) {
            // Errors from the window reader gain the window's position, e.g. "app.windows[1]:
            // ...".
            throw JsonReadError(where + ": " + error.what());
        }
        // Unlike section keys, unknown window keys only warn; the scan runs after the window is
        // read, so a malformed window throws before any warning for it.
        for (const auto& [key, member] : value[i].items()) {
            if (!windowSettingsKey(key))
                warnings.push_back(where + ": `" + key + "` is not a window key and is ignored");
        }
        // Checked on the label after reading, defaults included: two windows that both omit
        // `label` both get "main", and the second is rejected.
        if (!labels.insert(windows.back().label).second) {
            throw JsonReadError(where + ": another window already has the label \"" + windows.back().label + "\"");
        }
    }
    return windows;
}

AppSection readApp(const Json& value, const std::string& path, std::vector<std::string>& warnings) {
    expectSection(value, path, {"windows", "security", "trayIcon", "macPrivateApi", "exposeBridgeGlobal"});
    AppSection app;
    ifPresent(value, path, "windows",
              [&](const Json& v, const std::string& f) { app.windows = readWindows(v, f, warnings); });
    ifPresent(value, path, "security", [&](const Json& v, const std::string& f) { app.security = readSecurity(v, f); });
    // Any JSON value is kept as its text; null leaves the icon unset.
    ifPresent(value, path, "trayIcon", [&](const Json& v, const std::string&) {
        if (!v.is_null()) app.trayIcon = v.dump();
    });
    ifPresent(value, path, "macPrivateApi",
              [&](const Json& v, const std::string& f) { app.macPrivateApi = readBool(v, f); });
    ifPresent(value, path, "exposeBridgeGlobal",
              [&](const Json& v, const std::string& f) { app.exposeBridgeGlobal = readBool(v, f); });
    return app;
}

// A folder of the front end's output, a list of its files, or a URL.
FrontendSource readFrontendSource(const Json& value, const std::string& field) {
    if (value.is_array()) return FrontendSource{FrontendSource::Kind::Files, "", readTextList(value, field)};
    if (!value.is_string()) throwWrongType(value, field, "a folder, a list of files or a URL");
    std::string text = value.get<std::string>();
    auto kind = hasUrlScheme(text) ? FrontendSource::Kind::Url : FrontendSource::Kind::Folder;
    return FrontendSource{kind, std::move(text), {}};
}

BuildSection readBuild(const Json& value, const std::string& path) {
    expectSection(value, path, {"devServerUrl", "frontendFolder"});
    BuildSection build;
    // A null dev server URL means none; a string needs a scheme.
    ifPresent(value, path, "devServerUrl",
              [&](const Json& v, const std::string& f) { build.devServerUrl = readOptional(v, f, readUrl); });
    ifPresent(value, path, "frontendFolder", [&](const Json& v, const std::string& f) {
        build.frontendFolder = readOptional(v, f, readFrontendSource);
    });
    return build;
}

struct InstallModeName {
    std::string_view name;
    WebView2InstallMode mode;
};
// Maps each mode's name in the file to its enum value; searched by name below.
constexpr InstallModeName kInstallModes[] = {
    {"skip", WebView2InstallMode::Skip},
    {"downloadBootstrapper", WebView2InstallMode::DownloadBootstrapper},
    {"embedBootstrapper", WebView2InstallMode::EmbedBootstrapper},
    {"offlineInstaller", WebView2InstallMode::OfflineInstaller},
    {"fixedRuntime", WebView2InstallMode::FixedRuntime},
};

// {"mode": NAME, "silent": BOOL} for the installer-side modes but "skip", {"mode": "fixedRuntime", "path": FOLDER}.
void readWebView2Install(const Json& value, const std::string& path, BundleSection& bundle) {
    expectSection(value, path, {"mode", "silent", "path"});
    // The mode is required and decides which of `silent` and `path` may appear.
    auto modeMember = value.find("mode");
    if (modeMember == value.end()) throw JsonReadError("`" + path + "` needs a `mode`");
    std::string modeName = readText(*modeMember, joined(path, "mode"));
    auto known = std::find_if(std::begin(kInstallModes), std::end(kInstallModes),
                              [&](const InstallModeName& m) { return m.name == modeName; });
    if (known == std::end(kInstallModes)) {
        throw JsonReadError(
            "`" + joined(path, "mode") + "` \"" + modeName +
            "\" is not one of skip, downloadBootstrapper, embedBootstrapper, offlineInstaller, fixedRuntime");
    }
    bundle.webView2Install = known->mode;
    bool takesSilent = known->mode != WebView2InstallMode::Skip && known->mode != WebView2InstallMode::FixedRuntime;
    bool takesPath = known->mode == WebView2InstallMode::FixedRuntime;
    // Key combinations are checked only after the mode name is known, so an unknown mode is
    // reported first.
    if (value.contains("silent") && !takesSilent)
        throw JsonReadError("`" + path + "` mode \"" + modeName + "\" takes no `silent`");
    if (value.contains("path") && !takesPath)
        throw JsonReadError("`" + path + "` mode \"" + modeName + "\" takes no `path`");
    // fixedRuntime without `path` is rejected, so a bundle read with this mode has a runtime path.
    if (takesPath && !value.contains("path"))
        throw JsonReadError("`" + path + "` mode \"fixedRuntime\" needs the runtime's `path`");
    // Left out, `silent` keeps the default true.
    ifPresent(value, path, "silent",
              [&](const Json& v, const std::string& f) { bundle.webView2Silent = readBool(v, f); });
    ifPresent(value, path, "path",
              [&](const Json& v, const std::string& f) { bundle.fixedRuntimePath = readText(v, f); });
}

BundleSection readBundle(const Json& value, const std::string& path) {
    expectSection(value, path, {"iconFiles", "webView2Install"});
    BundleSection bundle;
    ifPresent(value, path, "iconFiles",
              [&](const Json& v, const std::string& f) { bundle.iconFiles = readTextList(v, f); });
    ifPresent(value, path, "webView2Install",
              [&](const Json& v, const std::string& f) { readWebView2Install(v, f, bundle); });
    return bundle;
}

std::map<std::string, std::string> readCommandGroupSettings(const Json& value, const std::string& path) {
    // Group names and their values are not checked; each value, of any type, is stored as its JSON
    // text.
    expectObject(value, path);
    std::map<std::string, std::string> groups;
    for (const auto& [group, groupSettings] : value.items()) groups[group] = groupSettings.dump();
    return groups;
}

// Window objects find duplicates by the window reader's rules; everything else by exact keys.
std::optional<std::string> settingsFileDuplicateName(const std::vector<std::string>& path, const std::string& key) {
    // Needs at least two names before dropping "app" and "windows", handing only the rest of the
    // path to the window reader's rule.
    if (path.size() >= 2 && path[0] == "app" && path[1] == "windows") {
        return windowSettingsDuplicateName({path.begin() + 2, path.end()}, key);
    }
    return key;
}

// Joins the path with dots for error messages, e.g. "app.security"; an empty path names the top
// level.
std::string describePath(const std::vector<std::string>& path) {
    std::string text;
    for (const std::string& name : path) text = joined(text, name);
    return text.empty() ? "the top level" : text;
}

}  // namespace

SettingsFile readSettingsFile(std::string_view jsonText) {
    Json root;
    try {
        // Duplicates are judged while parsing, before any section is read.
        root = parseJsonWithoutDuplicates(jsonText, settingsFileDuplicateName);
    } catch (const DuplicateKeyError& error) {
        // Rethrown as JsonReadError with the place named, e.g. "... in app.security".
        throw JsonReadError(std::string(error.what()) + " in " + describePath(error.path));
    }
    if (!root.is_object()) throw JsonReadError("the settings file must hold a JSON object");
    expectSection(root, "",
                  {"$schema", "productName", "version", "identifier", "description", "app", "build", "bundle",
                   "commandGroupSettings"});
    SettingsFile file;
    AppSettings& settings = file.settings;
    // The identifier is the only required top-level key, read first so its absence is reported
    // before errors in other sections.
    auto identifier = root.find("identifier");
    if (identifier == root.end()) throw JsonReadError("the settings file needs an `identifier`");
    settings.identifier = readIdentifier(*identifier, "identifier");
    // The remaining keys are optional; for these four text fields null also gives none.
    ifPresent(root, "", "$schema",
              [&](const Json& v, const std::string& f) { settings.schema = readOptional(v, f, readText); });
    ifPresent(root, "", "productName",
              [&](const Json& v, const std::string& f) { settings.productName = readOptional(v, f, readText); });
    ifPresent(root, "", "version",
              [&](const Json& v, const std::string& f) { settings.version = readOptional(v, f, readVersion); });
    ifPresent(root, "", "description",
              [&](const Json& v, const std::string& f) { settings.description = readOptional(v, f, readText); });
    // Window warnings collect into the returned file's warnings.
    ifPresent(root, "", "app",
              [&](const Json& v, const std::string& f) { settings.app = readApp(v, f, file.warnings); });
    ifPresent(root, "", "build", [&](const Json& v, const std::string& f) { settings.build = readBuild(v, f); });
    ifPresent(root, "", "bundle", [&](const Json& v, const std::string& f) { settings.bundle = readBundle(v, f); });
    ifPresent(root, "", "commandGroupSettings", [&](const Json& v, const std::string& f) {
        settings.commandGroupSettings = readCommandGroupSettings(v, f);
    });
    return file;
}

}  // namespace morvane
