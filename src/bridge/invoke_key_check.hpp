#pragma once
#include <string_view>

namespace morvane {

// Compares the key a page sent with the process's key in time that does not depend on where they differ.
bool invokeKeyMatches(std::string_view sent, std::string_view expected);

}  // namespace morvane
