/*
 * Maps the folder names that appFolder accepts onto Windows known folders and a few special cases.
 * Plain names look up a shell known folder. App-prefixed names append the identifier under roaming
 * or local application data, and appLog adds a logs folder below that. A lookup that fails gives
 * nullopt, and an unrecognised name throws.
 */
#include "window/user_folders.hpp"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <map>
#include <stdexcept>

namespace morvane {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
    std::optional<fs::path> folder;
    if (SUCCEEDED(result) && path) folder = fs::path(path);
    // Freed whether or not the call succeeded; CoTaskMemFree ignores nullptr.
    CoTaskMemFree(path);
    return folder;
}

std::optional<fs::path> under(std::optional<fs::path> base, const std::string& identifier) {
    // Without an identifier there is no application folder to name, so the result is nullopt too.
    if (!base || identifier.empty()) return std::nullopt;
    return *base / fs::u8path(identifier);
}

std::optional<fs::path> executableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::nullopt;
        // A length equal to the buffer size means the path was cut off, so the buffer doubles,
        // from 260 to 520 characters at first, and the call repeats.
        if (length < path.size()) return fs::path(path.substr(0, length)).parent_path();
        path.resize(path.size() * 2);
    }
}

}  // namespace

// The environment plays no part on Windows: the shell knows where every folder is.
std::optional<fs::path> appFolder(std::string_view name, const std::string& identifier, const EnvironmentReader&) {
    static const std::map<std::string_view, const KNOWNFOLDERID*> kKnownFolders = {
        {"home", &FOLDERID_Profile},
        {"cache", &FOLDERID_LocalAppData},
        {"config", &FOLDERID_RoamingAppData},
        {"data", &FOLDERID_RoamingAppData},
        {"localData", &FOLDERID_LocalAppData},
        {"document", &FOLDERID_Documents},
        {"download", &FOLDERID_Downloads},
        {"picture", &FOLDERID_Pictures},
        {"audio", &FOLDERID_Music},
        {"video", &FOLDERID_Videos},
        {"public", &FOLDERID_Public},
        {"desktop", &FOLDERID_Desktop},
        {"template", &FOLDERID_Templates},
        {"font", &FOLDERID_Fonts}};
    if (auto known = kKnownFolders.find(name); known != kKnownFolders.end()) return knownFolder(*known->second);
    // These two names have no Windows folder here and report nullopt rather than throwing.
    if (name == "runtime" || name == "executable") return std::nullopt;
    if (name == "temp") {
        std::error_code error;
        fs::path temp = fs::temp_directory_path(error);
        return error ? std::nullopt : std::optional<fs::path>(temp);
    }
    if (name == "resource") return executableFolder();
    if (name == "appConfig" || name == "appData") return under(knownFolder(FOLDERID_RoamingAppData), identifier);
    if (name == "appLocalData" || name == "appCache") return under(knownFolder(FOLDERID_LocalAppData), identifier);
    if (name == "appLog") {
        auto base = under(knownFolder(FOLDERID_LocalAppData), identifier);
        // For identifier "demo", this gives <LocalAppData>\demo\logs.
        return base ? std::optional<fs::path>(*base / "logs") : std::nullopt;
    }
    throw std::invalid_argument("unknown folder " + std::string(name));
}

}  // namespace morvane
