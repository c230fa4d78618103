/*
 * Implements the typed JSON readers: each checks the value's type and converts it, or throws
 * through throwWrongType with a message naming the field, the wanted type and the actual type.
 */
#include "settings/json_fields.hpp"

namespace morvane {

namespace {

// All three number kinds read as "a number"; any other type falls to the default text.
std::string_view typeWithArticle(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void throwWrongType(const Json& value, std::string_view field, std::string_view what) {
    // E.g. readBool on null for `resizable` gives "`resizable` must be true or false, not null".
    throw JsonReadError("`" + std::string(field) + "` must be " + std::string(what) + ", not " +
                        std::string(typeWithArticle(value)));
}

bool readBool(const Json& value, std::string_view field) {
    if (!value.is_boolean()) throwWrongType(value, field, "true or false");
    return value.get<bool>();
}

double readNumber(const Json& value, std::string_view field) {
    if (!value.is_number()) throwWrongType(value, field, "a number");
    // Integers pass is_number too and convert, so 800 reads as 800.0.
    return value.get<double>();
}

std::string readText(const Json& value, std::string_view field) {
    if (!value.is_string()) throwWrongType(value, field, "a string");
    return value.get<std::string>();
}

std::vector<std::string> readTextList(const Json& value, std::string_view field) {
    if (!value.is_array()) throwWrongType(value, field, "a list of strings");
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Elements are named by index, e.g. "iconFiles[2]"; the first bad one throws.
        texts.push_back(readText(value[i], std::string(field) + "[" + std::to_string(i) + "]"));
    }
    return texts;
}

const Json& expectObject(const Json& value, std::string_view field) {
    if (!value.is_object()) throwWrongType(value, field, "an object");
    // Returns the same reference, so a check can be chained.
    return value;
}

bool hasUrlScheme(std::string_view text) {
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ), then ":"
    auto colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2 || !isAsciiLetter(text[0])) return false;
    for (char c : text.substr(1, colon - 1)) {
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace morvane
