#pragma once
// C++ source text for data the build tools embed.
#include <cstddef>
#include <string>
#include <string_view>

namespace morvane::tools {

// A string literal holding exactly these bytes. Anything but plain printable ASCII is written as a
// three-digit octal escape, which no following character can extend. With `lineWidth`, the literal
// is split into adjacent literals on lines of about that many characters, each after `indent`.
std::string cppStringLiteral(std::string_view bytes, std::size_t lineWidth = 0, std::string_view indent = "");

}  // namespace morvane::tools
