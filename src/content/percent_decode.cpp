#include "content/percent_decode.hpp"

#include <uriparser/Uri.h>

namespace morvane {

std::string percentDecode(std::string_view text) {
    std::string buffer(text);
    // uriparser decodes in place; "%00" would end a C string early, so work on the buffer's length.
    const char* end = uriUnescapeInPlaceExA(buffer.data(), URI_FALSE, URI_BR_DONT_TOUCH);
    buffer.resize(static_cast<size_t>(end - buffer.data()));
    return buffer;
}

}  // namespace morvane
