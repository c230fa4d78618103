#pragma once
#include <string>
#include <string_view>

namespace morvane {

// Returns the text with every ill-formed UTF-8 sequence replaced by U+FFFD.
std::string toValidUtf8(std::string_view bytes);
// Moves `bytes` through unchanged when it is valid UTF-8, otherwise repairs it as above.
std::string toValidUtf8(std::string&& bytes);

}  // namespace morvane
