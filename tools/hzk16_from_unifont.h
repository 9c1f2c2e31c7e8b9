#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fonts/font_source.h"
#include "fonts/hzk_grid.h"

namespace drelvo::tools {

/// A whole HZK16: every cell of the grid, 282,752 bytes.
inline constexpr std::size_t kHzk16Size = kGridSide * kGridSide * kHzk16Cell.Bytes();

/// The Unicode character that the GB2312 code (first, second) stands for, if any.
std::optional<char32_t> Gb2312CodePoint(std::uint8_t first, std::uint8_t second);

/// An HZK16 font made from a GNU Unifont .hex file's `content`. Cell n holds the glyph of the
/// GB2312 code (0xA1 + n / 94, 0xA1 + n % 94) in the order of Bitmap::Rows(), an 8-dot-wide
/// glyph centred in the 16-dot cell; cells whose code has no character, or whose character
/// has no glyph, stay zero. Throws GlyphError, naming the line, for a line that is not a .hex
/// line.
std::vector<std::uint8_t> Hzk16FromUnifont(std::string content);

/// The same from a Unifont .hex font already open.
std::vector<std::uint8_t> Hzk16FromUnifont(const FontSource& unifont);

}  // namespace drelvo::tools
