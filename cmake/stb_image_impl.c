// The one translation unit that holds stb_image's code in builds that have no libspng. Only its PNG
// reader is compiled in: the other formats are never needed and are not fit for page input.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>
