#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "base/file_system.h"
#include "glyph/fonts/cell.h"
#include "glyph/fonts/font_source.h"

namespace drelvo {

/// A GNU Unifont .hex font: one line a character, "XXXX:" (its code point, 4 to 6 hexadecimal
/// digits) and its 16 rows of dots as 32, 64, 96 or 128 hexadecimal digits, for glyphs 8, 16,
/// 24 or 32 dots wide. Glyphs are 16 dots high; each is centred across the cell.
class UnifontHexFont final : public FontSource {
  public:
    static constexpr int kHeight = 16;
    static constexpr int kAscent = 14;  ///< rows over the baseline, as Unifont's BDF says

    /// The font in the mapped file `file`: GlyphError (SizeMissing) for a cell that is not 16
    /// dots high. Nothing is read yet: Unifont's files are sorted by code point, so a glyph is
    /// found by a binary search that reads a few lines, and only a character that search
    /// misses (or a file out of order) makes the whole file read and indexed. A line that is
    /// not of that form fails the lookup that meets it with GlyphError (ReadFailed) naming
    /// the line, as does a file that changed while it was read. A byte-order mark and blank
    /// lines are let pass.
    UnifontHexFont(std::string nativePath, std::shared_ptr<const MappedFile> file, CellSize cell);
    /// The same for a file's `content` in memory.
    UnifontHexFont(std::string nativePath, std::string content, CellSize cell);

    bool FindsByCodePoint() const override { return true; }
    /// The glyph of `codePoint`; GlyphError (NotInFont) when the font lacks it.
    FontGlyph GlyphOfCodePoint(char32_t codePoint) const override;
    /// The same file with its glyphs placed `offset` further right and down.
    std::unique_ptr<FontSource> PlacedAt(GlyphOffset offset) const override;

    const std::string& Path() const override { return m_path; }
    /// "GNU Unifont .hex, 16 dots high".
    std::string Description() const override;
    /// Unifont's line: 14 dots over the baseline and 2 under it.
    FontLines Lines() const override;

  private:
    struct Line {
        std::uint32_t digits;  ///< where the glyph's digits begin in m_content
        std::uint8_t width;    ///< 8, 16, 24 or 32
    };

    /// A line of the file, read where it lies.
    struct ParsedLine {
        char32_t codePoint;
        Line line;
        std::size_t start;  ///< where it begins
        std::size_t next;   ///< where the line after it begins
    };

    /// The first line that is not blank from `at` on, before `end`; nothing when there is none.
    std::optional<ParsedLine> LineFrom(std::size_t at, std::size_t end) const;
    /// The line of `codePoint` by a binary search, the last of several; nothing when the
    /// search does not meet it.
    std::optional<Line> Search(char32_t codePoint) const;
    /// Refuses a cell the font cannot fill; notes where the text begins.
    void CheckCell();
    /// Reads and indexes every line, once.
    void Index() const;
    /// Whether the lines' code points never go down, so a binary search finds the last line of
    /// each; found once, from the code points alone.
    bool InOrder() const;
    void CheckUnchanged() const;

    std::string m_path;
    std::shared_ptr<const MappedFile> m_file;  ///< the file, when it is mapped
    std::string m_content;                     ///< the file, when it was given in memory
    std::string_view m_text;                   ///< the one of the two there is
    CellSize m_cell;
    GlyphOffset m_offset;         ///< how far its glyphs are placed from where it centres them
    std::size_t m_textStart = 0;  ///< after a byte-order mark
    mutable bool m_indexed = false;
    mutable std::optional<bool> m_inOrder;
    mutable std::unordered_map<char32_t, Line> m_lines;
};

/// Whether `start`, the first bytes of a file, begins as a Unifont .hex line (4 to 6
/// hexadecimal digits and a colon) after a byte-order mark and blank lines, if any.
bool LooksLikeUnifontHex(std::span<const std::uint8_t> start);

}  // namespace drelvo
