#pragma once

#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace drelvo::testing {

/// The file of a picture `width` x `height` with `channels` values a dot (1 grey, 2 grey and
/// opacity, 3 colour), as stb_image_write writes it: "png", "bmp" or "jpg".
inline std::string WrittenPicture(const std::string& kind, int width, int height, int channels,
                                  const std::vector<std::uint8_t>& dots) {
    std::string file;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                              static_cast<std::size_t>(size));
    };
    if (kind == "png") {
        stbi_write_png_to_func(append, &file, width, height, channels, dots.data(), 0);
    } else if (kind == "bmp") {
        stbi_write_bmp_to_func(append, &file, width, height, channels, dots.data());
    } else {
        stbi_write_jpg_to_func(append, &file, width, height, channels, dots.data(), 100);
    }
    return file;
}

}  // namespace drelvo::testing
