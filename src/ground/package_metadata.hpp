#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/app_settings.hpp"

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

// The package as the settings describe it; throws std::runtime_error if the version is missing or
// not a semantic version.
PackageMetadata packageMetadataFrom(const AppSettings& settings);

}  // namespace morvane
