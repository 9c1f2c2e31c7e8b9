#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

#include "hzk_grid.h"

namespace drelvo::tools {

/// A whole HZK16: every cell of the grid, 282,752 bytes.
inline constexpr std::size_t kHzk16Size = kGridSide * kGridSide * kHzk16Cell.Bytes();

/// The Unicode character that the GB2312 code (first, second) stands for, if any.
std::optional<char32_t> Gb2312CodePoint(std::uint8_t first, std::uint8_t second);

/// An HZK16 font made from a GNU Unifont .hex file (lines "XXXX:" followed by 32 or 64
/// hexadecimal digits, for 8x16 or 16x16 glyphs). Cell n holds the glyph of the GB2312 code
/// (0xA1 + n / 94, 0xA1 + n % 94) in the order of Bitmap::Rows(), an 8-pixel-wide glyph centred in
/// the 16-pixel cell; cells whose code has no character, or whose character has no glyph, stay
/// zero. Throws std::runtime_error, naming the line, for a line that is not of that form.
std::vector<std::uint8_t> Hzk16FromUnifont(std::istream& hex);

}  // namespace drelvo::tools
