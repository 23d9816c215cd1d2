// The JPEG decoder the tests compare pictures with (Debian's libstb-dev).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
