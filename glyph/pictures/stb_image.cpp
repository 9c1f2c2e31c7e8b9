// The decoders of PNG, BMP, GIF and JPEG: stb_image, from Debian's libstb-dev, built here with
// those formats alone. Its own limit on a picture's sides stays above ours, so that it tells
// a picture's size and ReadPicture refuses a large one in its own words before any dots are
// decoded. Its own code, so it is built without this project's warnings.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
