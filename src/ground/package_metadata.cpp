/*
 * Parses semantic version strings and builds package metadata from the app settings. parseSemVer
 * strips the build part at the first '+', then the pre-release at the first '-' of what remains,
 * checks both as dot-separated identifiers, and requires exactly three numbers without leading
 * zeros that fit in 64 bits. toString joins the fields again, so a parsed version prints back as
 * its input. packageMetadataFrom throws unless the settings carry a version that parses, and fills
 * a missing name or description with an empty string.
 */
#include "ground/package_metadata.hpp"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace morvane {

namespace {

constexpr const char* kAuthors = "Morvane";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isIdentifierCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool isAllDigits(std::string_view text) {
    for (char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

// A major, minor or patch number: digits without a leading zero, within 64 bits.
std::optional<std::uint64_t> parseVersionNumber(std::string_view text) {
    // A leading zero is refused only when there is more than one digit, so "0" passes and "01"
    // does not; the digit check comes first, so no sign or space reaches from_chars.
    if (text.empty() || !isAllDigits(text) || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports out of range past 2^64 - 1, e.g. for 18446744073709551616.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> splitOnDots(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        auto dot = text.find('.');
        // With no dot, substr(0, npos) takes the rest, so "a..b" gives an empty middle part and ""
        // gives one empty part; both are later refused.
        parts.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

// Dot-separated, non-empty identifiers of [0-9A-Za-z-]; pre-release ones that are numeric have no
// leading zero.
bool areValidIdentifiers(std::string_view text, bool isPreRelease) {
    for (std::string_view identifier : splitOnDots(text)) {
        if (identifier.empty()) return false;
        for (char c : identifier) {
            if (!isIdentifierCharacter(c)) return false;
        }
        // Only all-digit pre-release identifiers are held to no leading zero: "01" fails, while
        // "0A" and the build identifier "001" pass.
        if (isPreRelease && identifier.size() > 1 && identifier[0] == '0' && isAllDigits(identifier)) return false;
    }
    return true;
}

}  // namespace

std::string SemVer::toString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    if (!preRelease.empty()) text += "-" + preRelease;
    if (!build.empty()) text += "+" + build;
    return text;
}

std::optional<SemVer> parseSemVer(std::string_view text) {
    SemVer version;
    // The build part is split off first, so a hyphen inside it, as in "+001.sha-5114f85", is not
    // taken as the start of a pre-release.
    if (auto plus = text.find('+'); plus != std::string_view::npos) {
        version.build = text.substr(plus + 1);
        // An empty suffix, as in "1.2.3+", splits into one empty identifier and is refused.
        if (!areValidIdentifiers(version.build, false)) return std::nullopt;
        text = text.substr(0, plus);
    }
    // The first '-' starts the pre-release and later hyphens stay in it: "1.0.0-x-y-z.--" yields
    // "x-y-z.--".
    if (auto hyphen = text.find('-'); hyphen != std::string_view::npos) {
        version.preRelease = text.substr(hyphen + 1);
        if (!areValidIdentifiers(version.preRelease, true)) return std::nullopt;
        text = text.substr(0, hyphen);
    }
    std::vector<std::string_view> numbers = splitOnDots(text);
    // "+1.2.3" leaves an empty core, which splits into one part; "1.-2.3" leaves "1.", which
    // splits into two, so both fail here.
    if (numbers.size() != 3) return std::nullopt;
    auto major = parseVersionNumber(numbers[0]);
    auto minor = parseVersionNumber(numbers[1]);
    auto patch = parseVersionNumber(numbers[2]);
    if (!major || !minor || !patch) return std::nullopt;
    version.major = *major;
    version.minor = *minor;
    version.patch = *patch;
    return version;
}

PackageMetadata packageMetadataFrom(const AppSettings& settings) {
    if (!settings.version) throw std::runtime_error("the settings give no version");
    std::optional<SemVer> version = parseSemVer(*settings.version);
    if (!version) throw std::runtime_error("the version \"" + *settings.version + "\" is not a semantic version");
    PackageMetadata package;
    package.name = settings.productName.value_or("");
    package.version = std::move(*version);
    package.authors = kAuthors;
    package.description = settings.description.value_or("");
    return package;
}

}  // namespace morvane
