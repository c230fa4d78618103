// The web-process extension's bytes, assembled into the executable as they were built.
#include "window/gtk/web_extension/host_extension_folder.hpp"

// Places the built extension file verbatim in read-only data between two hidden symbols. Push and
// pop restore the previous section afterwards. MORVANE_WEB_EXTENSION_FILE must be a string-literal
// macro defined at build time.
__asm__(
    ".pushsection .rodata\n"
    ".balign 16\n"
    ".globl morvane_web_extension_begin\n.hidden morvane_web_extension_begin\n"
    ".globl morvane_web_extension_end\n.hidden morvane_web_extension_end\n"
    "morvane_web_extension_begin:\n"
    ".incbin \"" MORVANE_WEB_EXTENSION_FILE
    "\"\n"
    "morvane_web_extension_end:\n"
    ".popsection\n");

extern "C" __attribute__((visibility("hidden"))) const unsigned char morvane_web_extension_begin[];
extern "C" __attribute__((visibility("hidden"))) const unsigned char morvane_web_extension_end[];

namespace morvane::gtk {

// The size is the distance between the end and begin symbols, so no terminator or length header is
// stored.
std::string_view embeddedWebExtension() {
    return {reinterpret_cast<const char*>(morvane_web_extension_begin),
            static_cast<std::size_t>(morvane_web_extension_end - morvane_web_extension_begin)};
}

}  // namespace morvane::gtk
