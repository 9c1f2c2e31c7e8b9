#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "font_source.h"
#include "hzk_grid.h"

namespace drelvo {

/// A GNU Unifont .hex font: one line a character, "XXXX:" (its code point, 4 to 6 hexadecimal
/// digits) and its 16 rows of dots as 32, 64, 96 or 128 hexadecimal digits, for glyphs 8, 16,
/// 24 or 32 dots wide. Glyphs are 16 dots high; each is centred across the cell.
class UnifontHexFont final : public FontSource {
  public:
    static constexpr int kHeight = 16;

    /// Reads `content`. GlyphError (ReadFailed) naming the first line that is not of that
    /// form; (SizeMissing) for a cell that is not 16 dots high.
    UnifontHexFont(std::string nativePath, std::string content, CellSize cell);

    bool FindsByCodePoint() const override { return true; }
    /// The glyph of `codePoint`; GlyphError (NotInFont) when the font lacks it.
    FontGlyph GlyphOfCodePoint(char32_t codePoint) const override;
    /// The glyph of the Unicode character that `code` is in code page 936.
    FontGlyph GlyphOf(const CharCode& code) const override;

    const std::string& Path() const override { return m_path; }
    /// "GNU Unifont .hex, 16 dots high".
    std::string Description() const override;

  private:
    struct Line {
        std::uint32_t digits;  ///< where the glyph's digits begin in m_content
        std::uint8_t width;    ///< 8, 16, 24 or 32
    };

    std::string m_path;
    std::string m_content;
    CellSize m_cell;
    std::unordered_map<char32_t, Line> m_lines;
};

/// Whether `start`, the first bytes of a file, begins as a Unifont .hex line: 4 to 6
/// hexadecimal digits and a colon.
bool LooksLikeUnifontHex(std::span<const std::uint8_t> start);

}  // namespace drelvo
