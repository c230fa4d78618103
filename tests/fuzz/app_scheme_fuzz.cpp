// A request URL on the app scheme, to the answer from the application's own asset table.
#include <cstdlib>

#include "content/app_scheme.hpp"
#include "ground/utf8.hpp"
#include "fuzz_input.hpp"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const AppSchemeHandler handler(embeddedAssets(), "app://localhost");
    const std::string url(fuzz::text(data, size));
    const std::string name = requestNameFromUrl(url);
    if (toValidUtf8(name) != name) std::abort();  // names are always valid UTF-8
    assetKeyFor(name);
    const SchemeResponse response = handler.handle({"GET", url, {}, {}});
    if (response.status != 200 && response.status != 400) std::abort();
    return 0;
}
