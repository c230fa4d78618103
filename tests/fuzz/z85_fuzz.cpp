// Z85 encoding: five characters of the alphabet for every four bytes; other lengths are refused.
#include <cstdlib>
#include <stdexcept>

#include "fuzz_input.hpp"
#include "ground/invoke_key.hpp"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::string_view kAlphabet =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
    try {
        const std::string encoded = z85Encode({data, size});
        if (size % 4 != 0 || encoded.size() != size / 4 * 5) std::abort();
        if (encoded.find_first_not_of(kAlphabet) != std::string::npos) std::abort();
    } catch (const std::invalid_argument&) {
        if (size % 4 == 0) std::abort();
    }
    return 0;
}
