// `get` over a table whose stored stream is damaged: it decodes what the stream holds or says the
// entry is missing, like the plain decoder.
#include <cstdlib>

#include "content/asset_table.hpp"
#include "fuzz_input.hpp"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AssetEntry entries[] = {{"/a.css", {data, size}}, {"/index.html", {data, size}}};
    const AssetTable table(entries, {});
    const std::optional<std::string> viaTable = table.get("/index.html");
    if (viaTable != decodeBrotli({data, size})) std::abort();
    if (table.get("/missing")) std::abort();
    return 0;
}
