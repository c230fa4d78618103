// Semantic versions: whatever parses prints back to a text that parses to the same version.
#include <cstdlib>

#include "fuzz_input.hpp"
#include "ground/package_metadata.hpp"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto version = parseSemVer(fuzz::text(data, size));
    if (version && parseSemVer(version->toString()) != version) std::abort();
    return 0;
}
