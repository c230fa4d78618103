#pragma once
// JSON parsing that refuses an object naming a key twice (the usual parse silently keeps the last).
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

// Objects keep their keys in document order, so errors name the first offending key.
using Json = nlohmann::ordered_json;

// Why a JSON text or value cannot be read; the message is meant for the person who wrote it.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A key given twice; `path` leads to the object holding it, as in DuplicateKeyPolicy.
class DuplicateKeyError : public JsonReadError {
public:
    DuplicateKeyError(const std::string& name, std::vector<std::string> keyPath)
        : JsonReadError("duplicate field `" + name + "`"), path(std::move(keyPath)) {}
    std::vector<std::string> path;
};

// For a key of the object reached through `path` (the names of the keys leading to it; list items add
// nothing), the name the key counts as when looking for duplicates, so that aliases collide; nullopt
// leaves the key and everything in its value unchecked.
using DuplicateKeyPolicy =
    std::function<std::optional<std::string>(const std::vector<std::string>& path, const std::string& key)>;

// Throws JsonReadError for malformed text ("not valid JSON: ...") and for a key given twice in one
// object (DuplicateKeyError: "duplicate field `NAME`"). Without a policy every key counts as written.
Json parseJsonWithoutDuplicates(std::string_view text, const DuplicateKeyPolicy& policy = {});

}  // namespace morvane
