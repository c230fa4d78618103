/*
 * Escapes raw bytes into one C++ string literal, optionally split into adjacent literals that the
 * compiler joins back together.
 */
#include "cpp_literal.hpp"

#include <cstdio>

namespace morvane::tools {

std::string cppStringLiteral(std::string_view bytes, std::size_t lineWidth, std::string_view indent) {
    std::string out;
    out.reserve(bytes.size() * 2 + 2);
    out += '"';
    std::size_t lineLength = 0;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"' && c != '?') {
            out += static_cast<char>(c);
            lineLength += 1;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
            lineLength += 4;
        }
        if (lineWidth != 0 && lineLength >= lineWidth) {
            out += "\"\n";
            out += indent;
            out += '"';
            lineLength = 0;
        }
    }
    out += '"';
    return out;
}

}  // namespace morvane::tools
