#pragma once
// Toolkit callbacks are C frames: an exception must never unwind through them. Each callback body
// runs through guarded(), which logs what escaped and returns the callback's neutral value.
#include <exception>
#include <string_view>
#include <type_traits>

namespace morvane::gtk {

void reportEscapedException(std::string_view where, std::string_view what) noexcept;

template <typename Body>
auto guarded(std::string_view where, Body&& body) noexcept -> decltype(body()) {
    try {
        return body();
    } catch (const std::exception& e) {
        reportEscapedException(where, e.what());
    } catch (...) {
        reportEscapedException(where, "an unknown exception");
    }
    if constexpr (!std::is_void_v<decltype(body())>) return {};
}

}  // namespace morvane::gtk
