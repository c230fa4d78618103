/*
 * Reads MORVANE_LOG and, only for the values "debug" or "error", installs a sink that prints each
 * record to stderr as "[LEVEL target] message", dropping debug records when the setting is
 * "error"; any other value leaves logging off.
 */
#include "ground/log_sink.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ground/log.hpp"

namespace morvane {

void installLogSinkFromEnvironment() {
    const char* setting = std::getenv("MORVANE_LOG");
    if (!setting) return;
    const std::string_view level(setting);
    if (level != "debug" && level != "error") return;
    const bool debug = level == "debug";
    log::setSink([debug](log::Level recordLevel, std::string_view target, std::string_view message) {
        if (recordLevel == log::Level::Debug && !debug) return;
        // %.* with an int length prints the string views, which need not end in a NUL.
        std::fprintf(stderr, "[%s %.*s] %.*s\n", recordLevel == log::Level::Debug ? "DEBUG" : "ERROR",
                     static_cast<int>(target.size()), target.data(), static_cast<int>(message.size()), message.data());
        // Flushed for each record so that its line goes out immediately instead of waiting in a
        // buffer.
        std::fflush(stderr);
    });
}

}  // namespace morvane
