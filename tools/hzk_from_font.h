#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/named.h"
#include "glyph/fonts/font_source.h"
#include "glyph/fonts/hzk_grid.h"

namespace drelvo::tools {

/// An HZK grid file made from any font.
struct HzkFile {
    std::vector<std::uint8_t> bytes;  ///< 94 x 94 cells of `cell` bytes, in GB2312 order
    int filled = 0;                   ///< cells that got their character's glyph
    int missing = 0;                  ///< characters the font has no glyph for, left blank
    int clipped = 0;                  ///< glyphs larger than the cell, cut to it
};

/// Which characters stand in the grid's cells.
enum class GridCharacters {
    CodePage936,  ///< every code that code page 936 gives a character, as it maps them
    Gb2312,       ///< GB2312's own characters, as GB2312 maps them: the classic HZK16
};

/// The character sets, as options name them: cp936, gb2312.
inline constexpr std::array kGridCharacters{
    Named<GridCharacters>{GridCharacters::CodePage936, "cp936"},
    Named<GridCharacters>{GridCharacters::Gb2312, "gb2312"},
};

/// The Unicode character that the GB2312 code (first, second) stands for, if any.
std::optional<char32_t> Gb2312CodePoint(std::uint8_t first, std::uint8_t second);

/// The grid of `cell`-sized cells, each code that is one of `characters` holding that
/// character's glyph from `font` (which gives glyphs of `cell`'s size); the cells of other
/// codes, and of characters the font lacks, are blank.
HzkFile HzkFromFont(const FontSource& font, CellSize cell,
                    GridCharacters characters = GridCharacters::CodePage936);

}  // namespace drelvo::tools
