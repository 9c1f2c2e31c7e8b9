#pragma once

#include <array>
#include <optional>

#include "base/named.h"
#include "glyph/fonts/cell.h"
#include "glyph/fonts/coverage.h"
#include "glyph/pictures/picture_file.h"

namespace drelvo {

/// How a picture's greys become the levels a display shows.
enum class Dithering {
    Threshold,       ///< each dot alone: lit from the threshold on (the nearest level in grey)
    FloydSteinberg,  ///< each dot's error spread to the four after it (7, 3, 5, 1 sixteenths)
    Atkinson,        ///< three quarters of the error spread to six dots after it
    Ordered,         ///< against an 8x8 Bayer matrix: a steady pattern, the same every time
};

/// Every dithering, as options name them.
inline constexpr std::array kDitherings{
    Named<Dithering>{Dithering::Threshold, "threshold"},
    Named<Dithering>{Dithering::FloydSteinberg, "floyd-steinberg"},
    Named<Dithering>{Dithering::Atkinson, "atkinson"},
    Named<Dithering>{Dithering::Ordered, "ordered"},
};

/// What is done to a picture on its way to the display, in this order: turned, mirrored,
/// scaled, then its greys taken to the display's levels.
struct PictureRule {
    int quarterTurns = 0;               ///< clockwise, 0 to 3
    bool mirrored = false;              ///< left and right swapped
    bool flipped = false;               ///< top and bottom swapped
    std::optional<CellSize> size = {};  ///< scaled to fit in it; none: as large as it is
    bool stretch = false;               ///< scaled to the size exactly, not keeping its aspect
    /// Lit where the picture is light, not where it is dark: for a picture drawn light on
    /// dark. Transparent dots stay unlit either way.
    bool invert = false;
    Dithering dithering = Dithering::Threshold;
    int threshold = 128;  ///< of the ink, 0 to 255: a dot is lit from it on, in black and white
    int bitsPerDot = 1;   ///< 1, 2, 4 or 8

    friend bool operator==(const PictureRule&, const PictureRule&) = default;
};

/// The dots of `picture` as a display of `rule.bitsPerDot` bits a dot shows them: each dot's
/// ink (its darkness, or its lightness when inverted, over a transparent background that takes
/// none), one of the display's levels spread over 0 to 255, so that a layout of that many bits
/// keeps it exactly. Pure: the same picture and rule give the same dots.
Coverage PictureDots(const PictureFile& picture, const PictureRule& rule);

/// The size `rule` scales a picture of `width` x `height` dots (as turned) to.
CellSize ScaledSize(int width, int height, const PictureRule& rule);

}  // namespace drelvo
