// The window-record reader answers every text with a record or an error value; it never throws.
#include "fuzz_input.hpp"
#include "settings/window_settings_reader.hpp"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readWindowSettings(fuzz::text(data, size));
    return 0;
}
