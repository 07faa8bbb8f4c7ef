// The browser build has no libstb to link against: PngFile's reader and writer are compiled here from
// Debian's stb headers, PNG only.
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
