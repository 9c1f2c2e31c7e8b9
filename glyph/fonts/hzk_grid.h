#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/file_system.h"
#include "glyph/fonts/cell.h"
#include "glyph/fonts/font_source.h"
#include "glyph/text/character_code.h"

namespace drelvo {

// An HZK font is a headerless file of equal cells in the order of the GB2312 code table: 94
// rows of 94 cells, the row given by a code's first byte and the cell by its second, both from
// 0xA1 to 0xFE. Each cell holds a bitmap in the order of Bitmap::Rows(). HZK16 has 16x16 cells
// of 32 bytes; HZK12-style files have 12x12 cells of 24 bytes, and so on.

inline constexpr std::uint8_t kGridFirstByte = 0xA1;
inline constexpr std::uint8_t kGridLastByte = 0xFE;
inline constexpr int kGridSide = kGridLastByte - kGridFirstByte + 1;  // 94 rows of 94 cells

/// A single-byte character is looked up in the row of the full-width forms, which GB2312
/// orders like ASCII shifted by 0x80: the letter A (0x41) takes the cell of Ａ (0xA3 0xC1).
inline constexpr std::uint8_t kFullWidthRow = 0xA3;
inline constexpr std::uint8_t kFullWidthShift = 0x80;

/// Where the cell of `code` would begin in a grid of `cell`-sized cells, in signed 32-bit
/// arithmetic as HZK readers have always computed it: (row * 94 + column) * cell bytes,
/// negative for codes before the grid. A single byte b gives the cell of (0xA3, b + 0x80),
/// which is the cell number b + 155.
std::int32_t FontOffset(const CharCode& code, CellSize cell = kHzk16Cell);

/// True when `code` has a cell of its own: both bytes of a double-byte code from 0xA1 to 0xFE,
/// or a single byte below 0x80. Any other code's offset lands before the grid, or in the cell
/// of another character.
bool HasOwnCell(const CharCode& code);

/// What the length of a file says about reading it as an HZK grid of `cell`-sized cells.
/// HZK files hold whole rows of 94 cells, though some real ones end inside their last row.
struct GridLengthCheck {
    bool wholeCells = true;  ///< the file is a whole number of cells: it can be such a grid
    /// Another square cell size of whose rows the file is a whole number (at most 94), when
    /// it is not one of `cell`'s rows: the size the file was likely made for.
    std::optional<CellSize> likelyCell;
};

GridLengthCheck CheckGridLength(std::uint64_t length, CellSize cell);

/// The font file at `nativePath`, open for reading; GlyphError (FontMissing, with the path)
/// when it is not a regular file that can be read.
ReadOnlyFile OpenFontFile(const std::string& nativePath);

/// How a font is read: a cell at a time when a glyph is wanted (for one or a few glyphs), or
/// the whole grid at once when opened (for many, which then cost no system call each).
enum class FontReading { CellByCell, WholeGrid };

/// An HZK grid file as a font source. The file is opened once, by the constructor; bytes past
/// its end read as blank dots.
class HzkGridFont final : public FontSource {
  public:
    /// Opens the font; GlyphError (FontMissing) when `nativePath` is not a regular file that
    /// can be read, (ReadFailed) when reading the whole grid fails. `cell` must be 1 to 64
    /// dots each way (std::out_of_range otherwise).
    explicit HzkGridFont(std::string nativePath, CellSize cell = kHzk16Cell,
                         FontReading reading = FontReading::CellByCell);
    /// The same with the file already open.
    HzkGridFont(std::string nativePath, ReadOnlyFile file, CellSize cell, FontReading reading);

    const std::string& Path() const override { return m_path; }
    std::string Description() const override;
    /// A grid's glyphs fill their cells: its line is the cell, its baseline the cell's foot.
    FontLines Lines() const override;
    CellSize Cell() const { return m_cell; }

  protected:
    /// The glyph in the cell of `code`; GlyphError (OutsideGrid) for a code without a cell of
    /// its own, (ReadFailed) when the system refuses to read.
    FontGlyph GlyphAtCode(const CharCode& code) const override;

  private:
    std::string m_path;
    CellSize m_cell;
    ReadOnlyFile m_file;
    // With FontReading::WholeGrid: as much of the grid as the file has, m_gridSize bytes.
    std::unique_ptr<std::uint8_t[]> m_grid;
    std::size_t m_gridSize = 0;
};

}  // namespace drelvo
