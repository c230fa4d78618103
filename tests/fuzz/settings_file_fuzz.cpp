// The settings file reader: any text gives settings or a read error, nothing else.
#include "fuzz_input.hpp"
#include "settings/settings_file_reader.hpp"
#include "settings/strict_json.hpp"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        readSettingsFile(fuzz::text(data, size));
    } catch (const JsonReadError&) {
    }
    return 0;
}
