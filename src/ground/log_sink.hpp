#pragma once
namespace morvane {

// The program installs no log sink, unless MORVANE_LOG is set ("debug" or "error"): then records of
// that level and above go to the error stream as they happen, for diagnosis and measurement.
void installLogSinkFromEnvironment();

}  // namespace morvane
