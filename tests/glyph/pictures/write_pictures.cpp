// stb_image_write, from Debian's libstb-dev, for the tests to write pictures of every format;
// its own code, built without this project's warnings.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
