// The one translation unit that holds stb_image's code in builds that have no libstb to link.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
