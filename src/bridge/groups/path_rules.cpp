/*
 * Implements the paths:: helpers on std::filesystem path arithmetic, so roots, drive letters and
 * separators follow the host platform; no call touches the disk. basename, dirname and extname
 * first strip trailing separators, so "a/b/" acts like "a/b". join and resolve both finish with
 * normalize, which also returns "." for an empty result.
 */
#include "bridge/groups/path_rules.hpp"

#include <stdexcept>

namespace morvane::paths {
namespace fs = std::filesystem;
namespace {

// '/' counts everywhere, as well as the preferred separator ('\\' on Windows).
bool isSeparator(char c) { return c == '/' || c == kSeparator; }

// The path without trailing separators, unless it is a root alone ("/", "C:\\").
std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && isSeparator(path.back()) && !fs::path(path).relative_path().empty()) path.pop_back();
    return path;
}

}  // namespace

std::string basename(const std::string& path, const std::string& suffix) {
    // For example "/a/b/c.txt/" is trimmed to "/a/b/c.txt" and gives "c.txt". A root alone keeps
    // its separator, so it yields no usable name and throws.
    std::string name = fs::path(withoutTrailingSeparators(path)).filename().string();
    if (name.empty() || name == "/" || name == "." || name == "..")
        throw std::invalid_argument("path has no file name");
    // The suffix is removed only from a longer name, so "/a/.txt" with ".txt" stays ".txt" and
    // never becomes empty.
    if (!suffix.empty() && name.size() > suffix.size() && name.ends_with(suffix))
        name.resize(name.size() - suffix.size());
    return name;
}

std::string dirname(const std::string& path) {
    std::string trimmed = withoutTrailingSeparators(path);
    // A root alone ("/", "C:\\") has no relative part and so no parent.
    if (fs::path(trimmed).relative_path().empty()) throw std::invalid_argument("path has no parent directory");
    std::string parent = fs::path(trimmed).parent_path().string();
    // A bare relative name such as "a" has an empty parent, which is refused instead of returned
    // as "".
    if (parent.empty()) throw std::invalid_argument("path has no parent directory");
    return parent;
}

std::string extname(const std::string& path) {
    std::string extension = fs::path(withoutTrailingSeparators(path)).extension().string();
    // extension() gives "" or "." when there is nothing after the dot, and both are refused;
    // "b.tar.gz" gives ".gz", returned as "gz".
    if (extension.size() <= 1) throw std::invalid_argument("path has no extension");
    return extension.substr(1);
}

bool isAbsolute(const std::string& path) { return fs::path(path).is_absolute(); }

std::string normalize(const std::string& path) {
    // An empty path stands for the current directory.
    if (path.empty()) return ".";
    std::string normal = fs::path(path).lexically_normal().string();
    // lexically_normal keeps a trailing separator, e.g. "/a/./b/../c//" becomes "/a/c/", so it is
    // trimmed to "/a/c".
    normal = withoutTrailingSeparators(normal);
    return normal.empty() ? "." : normal;
}

std::string join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        // Empty parts are skipped so they add no doubled separator. Absolute parts are appended,
        // not restarted: {"a", "/b", "", "../c"} becomes "a//b/../c", which normalizes to "a/c".
        if (part.empty()) continue;
        if (!joined.empty()) joined += kSeparator;
        joined += part;
    }
    return normalize(joined);
}

std::string resolve(const std::vector<std::string>& parts, const fs::path& currentDirectory) {
    // The parts build on the given directory, e.g. {"a", "b"} from "/work" gives "/work/a/b".
    fs::path resolved = currentDirectory;
    for (const std::string& part : parts)
        if (!part.empty()) resolved /= part;  // an absolute part replaces what came before
    return normalize(resolved.string());
}

}  // namespace morvane::paths
