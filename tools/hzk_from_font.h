#pragma once

#include <cstdint>
#include <vector>

#include "fonts/font_source.h"
#include "fonts/hzk_grid.h"

namespace drelvo::tools {

/// An HZK grid file made from any font.
struct HzkFile {
    std::vector<std::uint8_t> bytes;  ///< 94 x 94 cells of `cell` bytes, in GB2312 order
    int filled = 0;                   ///< cells that got their character's glyph
    int missing = 0;                  ///< characters the font has no glyph for, left blank
    int clipped = 0;                  ///< glyphs larger than the cell, cut to it
};

/// The grid of `cell`-sized cells, each code that is a character of code page 936 holding
/// that character's glyph from `font` (which gives glyphs of `cell`'s size); the cells of
/// other codes, and of characters the font lacks, are blank.
HzkFile HzkFromFont(const FontSource& font, CellSize cell);

}  // namespace drelvo::tools
