#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace drelvo {

/// The largest side of a picture that is read, in dots: larger than any small display, small
/// enough that a picture's dots take at most some tens of MB while they are converted.
inline constexpr int kLargestPictureSide = 4096;

/// A picture file that cannot be read as a picture, and why, in words that follow its name.
class PictureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A picture as its file gives it, in grey: each dot's lightness, 0 black to 255 white, and
/// how opaque it is, 0 wholly transparent to 255, row after row from the top left.
struct PictureFile {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> lightness;
    std::vector<std::uint8_t> opacity;
};

/// The picture in `bytes`: PNG, BMP, GIF, JPEG, or one of the Netpbm formats that people write
/// by hand (PBM, PGM and PPM, plain or raw), told by its content; colours taken to their
/// lightness. PictureError for a file of another kind, a damaged or truncated one, one with a
/// side past kLargestPictureSide (told before its dots are decoded), and an animated GIF.
PictureFile ReadPicture(std::span<const std::uint8_t> bytes);

}  // namespace drelvo
