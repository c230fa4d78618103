#pragma once
// UTF-8 <-> UTF-16 for Windows calls.
#include <string>
#include <string_view>

namespace morvane {

std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

}  // namespace morvane
