#pragma once
// Path operations with the rules of the platform the host runs on (std::filesystem's).
#include <filesystem>
#include <string>
#include <vector>

namespace morvane::paths {

inline constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
// Between the entries of a path list (PATH): ";" where "\\" separates folders, ":" elsewhere.
inline constexpr char kDelimiter = kSeparator == '\\' ? ';' : ':';

// Each throws std::invalid_argument when the path has no such part.
std::string basename(const std::string& path, const std::string& suffix = {});
std::string dirname(const std::string& path);
std::string extname(const std::string& path);
bool isAbsolute(const std::string& path);
std::string join(const std::vector<std::string>& parts);
std::string normalize(const std::string& path);
// From the current directory, each absolute part starting again.
std::string resolve(const std::vector<std::string>& parts, const std::filesystem::path& currentDirectory);

}  // namespace morvane::paths
