#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

struct SemVer {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string preRelease;
    std::string build;
    std::string toString() const;
    bool operator==(const SemVer&) const = default;
};

// Parses "MAJOR.MINOR.PATCH[-PRE][+BUILD]" as Semantic Versioning 2.0.0 lays down; nullopt if malformed.
std::optional<SemVer> parseSemVer(std::string_view text);

struct PackageMetadata {
    std::string name;
    SemVer version;
    std::string authors;
    std::string description;
    std::string libraryName = "app";
};

struct AppSettings;
// Name, version (parsed from the settings' text) and description; throws on a malformed version.
PackageMetadata packageMetadataFrom(const AppSettings& settings);

}  // namespace morvane
