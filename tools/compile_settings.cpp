// Checks the settings file and turns it into C++ source defining the embedded settings record.
// A problem stops the build with a message naming the file and the place in it.
//
// usage: compile-settings <settings.json> <output.cpp> [function-name, default embeddedSettings]
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "settings/settings_file_reader.hpp"
#include "settings/strict_json.hpp"
#include "settings_source.hpp"

namespace fs = std::filesystem;

namespace {

std::string readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the file");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The icon files are named relative to the settings file; packaging would fail much later without them.
void checkIconFilesExist(const morvane::AppSettings& settings, const fs::path& settingsFolder) {
    for (const std::string& icon : settings.bundle.iconFiles) {
        if (!fs::is_regular_file(settingsFolder / icon)) {
            throw morvane::JsonReadError("`bundle.iconFiles` names \"" + icon + "\", which does not exist");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: compile-settings <settings.json> <output.cpp> [function-name]\n";
        return 2;
    }
    const fs::path settingsPath = argv[1];
    const fs::path outputPath = argv[2];
    const std::string functionName = argc == 4 ? argv[3] : "embeddedSettings";
    try {
        morvane::SettingsFile file = morvane::readSettingsFile(readWholeFile(settingsPath));
        checkIconFilesExist(file.settings, settingsPath.parent_path());
        for (const std::string& warning : file.warnings)
            std::cerr << settingsPath.string() << ": warning: " << warning << "\n";

        std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
        out << morvane::tools::embeddedSettingsSource(file.settings, settingsPath.filename().string(), functionName);
        if (!out.flush()) throw std::runtime_error("cannot write " + outputPath.string());
    } catch (const std::exception& error) {
        std::cerr << settingsPath.string() << ": error: " << error.what() << "\n";
        std::error_code ignored;
        fs::remove(outputPath, ignored);
        return 1;
    }
    return 0;
}
