/*
 * Logs whatever escaped a guarded callback, dropping any exception from the logging itself so
 * nothing leaves this noexcept function.
 */
#include "window/gtk/guarded.hpp"

#include <string>

#include "ground/log.hpp"

namespace morvane::gtk {

void reportEscapedException(std::string_view where, std::string_view what) noexcept {
    try {
        log::error("window", std::string(where) + " failed: " + std::string(what));
    } catch (...) {
    }
}

}  // namespace morvane::gtk
