#pragma once
// Typed reading of JSON values. Each function throws JsonReadError naming the field and the type it
// needs, e.g. "`width` must be a number, not a string".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/strict_json.hpp"

namespace morvane {

bool readBool(const Json& value, std::string_view field);
double readNumber(const Json& value, std::string_view field);
std::string readText(const Json& value, std::string_view field);
std::vector<std::string> readTextList(const Json& value, std::string_view field);
const Json& expectObject(const Json& value, std::string_view field);

// JSON null stands for "none" in an optional field.
template <class Field, class Read>
auto readOptional(const Json& value, const Field& field, Read read) -> std::optional<decltype(read(value, field))> {
    if (value.is_null()) return std::nullopt;
    return read(value, field);
}

// "`field` must be WHAT, not <the value's type>".
[[noreturn]] void throwWrongType(const Json& value, std::string_view field, std::string_view what);

// True for text that starts with a URL scheme ("https:", "data:"); a one-letter "scheme" is a drive.
bool hasUrlScheme(std::string_view text);

}  // namespace morvane
