#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "base/file_system.h"
#include "fonts/font_source.h"
#include "fonts/hzk_grid.h"

namespace drelvo {

/// A GNU Unifont .hex font: one line a character, "XXXX:" (its code point, 4 to 6 hexadecimal
/// digits) and its 16 rows of dots as 32, 64, 96 or 128 hexadecimal digits, for glyphs 8, 16,
/// 24 or 32 dots wide. Glyphs are 16 dots high; each is centred across the cell.
class UnifontHexFont final : public FontSource {
  public:
    static constexpr int kHeight = 16;

    /// Reads the mapped file `file`, up to its first line that is not of that form:
    /// GlyphError (ReadFailed) naming that line, or saying that the file changed while it was
    /// read; (SizeMissing) for a cell that is not 16 dots high. A byte-order mark and blank
    /// lines are let pass.
    UnifontHexFont(std::string nativePath, std::shared_ptr<const MappedFile> file, CellSize cell);
    /// The same for a file's `content` in memory.
    UnifontHexFont(std::string nativePath, std::string content, CellSize cell);

    bool FindsByCodePoint() const override { return true; }
    /// The glyph of `codePoint`; GlyphError (NotInFont) when the font lacks it.
    FontGlyph GlyphOfCodePoint(char32_t codePoint) const override;

    const std::string& Path() const override { return m_path; }
    /// "GNU Unifont .hex, 16 dots high".
    std::string Description() const override;

  private:
    struct Line {
        std::uint32_t digits;  ///< where the glyph's digits begin in m_content
        std::uint8_t width;    ///< 8, 16, 24 or 32
    };

    void Index();
    void CheckUnchanged() const;

    std::string m_path;
    std::shared_ptr<const MappedFile> m_file;  ///< the file, when it is mapped
    std::string m_content;                     ///< the file, when it was given in memory
    std::string_view m_text;                   ///< the one of the two there is
    CellSize m_cell;
    std::unordered_map<char32_t, Line> m_lines;
};

/// Whether `start`, the first bytes of a file, begins as a Unifont .hex line (4 to 6
/// hexadecimal digits and a colon) after a byte-order mark and blank lines, if any.
bool LooksLikeUnifontHex(std::span<const std::uint8_t> start);

}  // namespace drelvo
