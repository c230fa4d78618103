#pragma once
#include <string_view>

namespace morvane {

// The text of a page script under src/bridge/page_scripts/ by file name; empty if there is none.
std::string_view pageScriptSource(std::string_view fileName);

}  // namespace morvane
