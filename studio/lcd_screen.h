#pragma once

#include <cstdint>
#include <vector>

#include "glyph/output/glyph_table.h"

namespace drelvo::studio {

/// The dots of a small graphic LCD, the top-left one first.
struct LcdScreen {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> dots;  ///< width x height, row by row; 1 for a lit dot
    /// Some of the text did not fit: a line ran past the foot of the screen.
    bool cutShort = false;

    bool Dot(int x, int y) const { return dots[static_cast<std::size_t>(y * width + x)] != 0; }
};

/// `lines` of `table` as firmware would put them on a `width` x `height` screen: each glyph
/// read back from the table's bytes, as wide as the table says, left to right from the top
/// left; a line goes on below when its next glyph would reach past the right edge, and each
/// line starts a cell lower. A font that keeps each glyph's own box (GlyphTable::room) has
/// each glyph drawn from its pen and moved on by its advance. What falls past the foot is left
/// out and said to be.
LcdScreen ScreenOf(const GlyphTable& table, const std::vector<GlyphString>& lines, int width = 128,
                   int height = 64);

}  // namespace drelvo::studio
