#pragma once
// Logging facade. Records go nowhere unless a sink is installed.
#include <functional>
#include <string_view>

namespace morvane::log {

enum class Level { Debug, Error };
using Sink = std::function<void(Level, std::string_view target, std::string_view message)>;

void setSink(Sink sink);  // an empty sink removes it
bool enabled();
void write(Level level, std::string_view target, std::string_view message);

inline void debug(std::string_view target, std::string_view message) {
    if (enabled()) write(Level::Debug, target, message);
}
inline void error(std::string_view target, std::string_view message) {
    if (enabled()) write(Level::Error, target, message);
}

}  // namespace morvane::log
