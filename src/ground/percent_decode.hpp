#pragma once
#include <string>
#include <string_view>

namespace morvane {

// Decodes %XX escapes ("+" stays "+"); the result may hold any bytes.
std::string percentDecode(std::string_view text);

}  // namespace morvane
