#pragma once
namespace morvane {

// Starts the application from its build-time constants and runs it until the last window closes.
// Never returns: the process ends with status 0, or 101 after a start-up failure.
[[noreturn]] void runApplication();

}  // namespace morvane
