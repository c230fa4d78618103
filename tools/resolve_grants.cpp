// Resolves the capability files against the permission catalogue into the compiled grants table.
//   resolve-grants CAPABILITIES_DIR PERMISSIONS_DIR OUTPUT.cpp
// Each catalogue file describes one command group: its permissions (each allowing or denying some
// of the group's commands, optionally with a scope) and its default set. A capability names the
// windows and web views it applies to, whether their pages are local or remote, and the permissions
// it grants as "group:permission" ("group:default" for the group's default set).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Permission {
    std::vector<std::string> allow;
    std::vector<std::string> deny;
    json scopeAllow = json::array();
    json scopeDeny = json::array();
};

struct Group {
    std::map<std::string, Permission> permissions;
    std::vector<std::string> defaultSet;
    bool builtIn = true;
};

struct Grant {
    bool local = true;
    std::string urlPattern;
    std::vector<std::string> windows;
    std::vector<std::string> webviews;
    std::optional<std::uint64_t> scope;
};

struct Resolved {
    std::map<std::string, std::vector<Grant>> allowed;
    std::map<std::string, std::vector<Grant>> denied;
    std::map<std::uint64_t, std::pair<json, json>> commandScopes;
    std::map<std::string, std::pair<json, json>> globalScopes;
    bool applicationPermissions = false;
};

json readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

std::vector<fs::path> jsonFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::map<std::string, Group> readCatalogue(const fs::path& dir) {
    std::map<std::string, Group> groups;
    for (const fs::path& file : jsonFiles(dir)) {
        json doc = readJson(file);
        std::string name = doc.at("group").get<std::string>();
        Group group;
        group.builtIn = doc.value("builtIn", true);
        for (const json& p : doc.at("permissions")) {
            Permission permission;
            permission.allow = p.at("commands").value("allow", std::vector<std::string>{});
            permission.deny = p.at("commands").value("deny", std::vector<std::string>{});
            if (p.contains("scope")) {
                permission.scopeAllow = p["scope"].value("allow", json::array());
                permission.scopeDeny = p["scope"].value("deny", json::array());
            }
            std::string id = p.at("identifier").get<std::string>();
            if (!group.permissions.emplace(id, std::move(permission)).second)
                throw std::runtime_error(file.string() + ": permission " + id + " given twice");
        }
        group.defaultSet = doc.at("default").at("permissions").get<std::vector<std::string>>();
        for (const std::string& id : group.defaultSet)
            if (!group.permissions.contains(id))
                throw std::runtime_error(file.string() + ": default set names unknown permission " + id);
        if (!groups.emplace(name, std::move(group)).second)
            throw std::runtime_error("command group " + name + " described twice");
    }
    return groups;
}

void resolveCapability(const json& capability, const std::map<std::string, Group>& groups, Resolved& out) {
    Grant base;
    base.windows = capability.value("windows", std::vector<std::string>{});
    base.webviews = capability.value("webviews", std::vector<std::string>{});
    std::vector<Grant> contexts;
    if (capability.contains("remote")) {
        for (const std::string& url : capability["remote"].at("urls").get<std::vector<std::string>>()) {
            Grant remote = base;
            remote.local = false;
            remote.urlPattern = url;
            contexts.push_back(remote);
        }
    }
    if (capability.value("local", true)) contexts.push_back(base);

    // Groups referenced only through permissions that name no command keep their scopes globally.
    std::map<std::string, std::pair<json, json>> scopesWithoutCommand;
    std::set<std::string> groupsWithCommands;

    for (const std::string& reference : capability.at("permissions").get<std::vector<std::string>>()) {
        auto colon = reference.find(':');
        if (colon == std::string::npos) throw std::runtime_error("permission " + reference + " names no group");
        std::string groupName = reference.substr(0, colon);
        std::string id = reference.substr(colon + 1);
        auto group = groups.find(groupName);
        if (group == groups.end()) throw std::runtime_error("unknown command group in " + reference);
        std::vector<std::string> ids = id == "default" ? group->second.defaultSet : std::vector<std::string>{id};
        auto& globalScope = scopesWithoutCommand[groupName];
        if (globalScope.first.is_null()) globalScope = {json::array(), json::array()};
        for (const std::string& permissionId : ids) {
            auto permission = group->second.permissions.find(permissionId);
            if (permission == group->second.permissions.end())
                throw std::runtime_error("unknown permission " + groupName + ":" + permissionId);
            const Permission& p = permission->second;
            if (p.allow.empty() && p.deny.empty()) {
                for (const json& v : p.scopeAllow) globalScope.first.push_back(v);
                for (const json& v : p.scopeDeny) globalScope.second.push_back(v);
                continue;
            }
            groupsWithCommands.insert(groupName);
            std::optional<std::uint64_t> scope;
            if (!p.scopeAllow.empty() || !p.scopeDeny.empty()) {
                scope = out.commandScopes.size() + 1;
                out.commandScopes[*scope] = {p.scopeAllow, p.scopeDeny};
            }
            for (Grant grant : contexts) {
                grant.scope = scope;
                for (const std::string& command : p.allow)
                    out.allowed["plugin:" + groupName + "|" + command].push_back(grant);
                for (const std::string& command : p.deny)
                    out.denied["plugin:" + groupName + "|" + command].push_back(grant);
            }
        }
    }
    for (auto& [groupName, scope] : scopesWithoutCommand)
        if (!groupsWithCommands.contains(groupName)) out.globalScopes[groupName] = scope;
}

std::string cppString(const std::string& text) { return json(text).dump(); }

std::string cppJsonList(const json& values) {
    std::string out = "{";
    for (const json& v : values) out += "nlohmann::json::parse(" + cppString(v.dump()) + "), ";
    return out + "}";
}

std::string cppGrant(const Grant& g) {
    std::ostringstream out;
    out << "CommandGrant{"
        << (g.local ? "CallerContext{}" : "CallerContext{CallerContext::Kind::Remote, " + cppString(g.urlPattern) + "}")
        << ", {";
    for (const auto& w : g.windows) out << cppString(w) << ", ";
    out << "}, {";
    for (const auto& w : g.webviews) out << cppString(w) << ", ";
    out << "}, " << (g.scope ? "std::optional<std::uint64_t>{" + std::to_string(*g.scope) + "}" : "std::nullopt")
        << "}";
    return out.str();
}

void writeGrantMap(std::ostream& out, const char* member, const std::map<std::string, std::vector<Grant>>& map) {
    for (const auto& [key, grants] : map) {
        out << "    g." << member << "[" << cppString(key) << "] = {";
        for (const Grant& grant : grants) out << cppGrant(grant) << ", ";
        out << "};\n";
    }
}

std::string generate(const Resolved& r) {
    std::ostringstream out;
    out << "// Generated by resolve-grants from capabilities/ and permissions/; do not edit.\n"
           "#include \"bridge/command_grants.hpp\"\n\nnamespace morvane {\nnamespace {\n"
           "CommandGrants build() {\n    CommandGrants g;\n";
    writeGrantMap(out, "allowed", r.allowed);
    writeGrantMap(out, "denied", r.denied);
    for (const auto& [id, scope] : r.commandScopes)
        out << "    g.commandScopes[" << id << "] = GrantScope{" << cppJsonList(scope.first) << ", "
            << cppJsonList(scope.second) << "};\n";
    for (const auto& [group, scope] : r.globalScopes)
        out << "    g.globalScopes[" << cppString(group) << "] = GrantScope{" << cppJsonList(scope.first) << ", "
            << cppJsonList(scope.second) << "};\n";
    out << "    g.applicationPermissions = " << (r.applicationPermissions ? "true" : "false") << ";\n"
        << "    return g;\n}\n}  // namespace\n\n"
           "const CommandGrants& embeddedGrants() {\n    static const CommandGrants grants = build();\n    return "
           "grants;\n}\n\n"
           "}  // namespace morvane\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: resolve-grants CAPABILITIES_DIR PERMISSIONS_DIR OUTPUT.cpp\n";
        return 2;
    }
    try {
        auto groups = readCatalogue(argv[2]);
        Resolved resolved;
        resolved.applicationPermissions =
            std::any_of(groups.begin(), groups.end(), [](const auto& g) { return !g.second.builtIn; });
        for (const fs::path& file : jsonFiles(argv[1])) resolveCapability(readJson(file), groups, resolved);
        std::string text = generate(resolved);
        // Rewrite only on change so dependants are not rebuilt for nothing.
        std::ifstream old(argv[3]);
        std::stringstream previous;
        previous << old.rdbuf();
        if (previous.str() != text) {
            std::ofstream outFile(argv[3]);
            outFile << text;
            if (!outFile) throw std::runtime_error(std::string("cannot write ") + argv[3]);
        }
        std::cout << "resolve-grants: " << resolved.allowed.size() << " commands granted, " << resolved.denied.size()
                  << " denied, " << resolved.globalScopes.size() << " global scopes\n";
    } catch (const std::exception& e) {
        std::cerr << "resolve-grants: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
