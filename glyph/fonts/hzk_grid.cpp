/*
 * Reads glyphs from a headerless grid of fixed-size bitmap cells, so a character's place in the
 * file is pure arithmetic on its code. Construction opens the file, checks that a bitmap can hold
 * the cell, and either loads the grid into memory or leaves each glyph to be read on demand. A
 * lookup rejects codes outside the grid, computes the byte offset, then fetches one cell from
 * whichever source was chosen. The length check is a separate guess at whether a file suits a cell
 * size.
 */
#include "glyph/fonts/hzk_grid.h"

#include <algorithm>
#include <array>

#include "base/glyph_error.h"
#include "glyph/fonts/font_errors.h"

namespace drelvo {
namespace {

bool InGrid(std::uint8_t byte) { return byte >= kGridFirstByte && byte <= kGridLastByte; }

}  // namespace

ReadOnlyFile OpenFontFile(const std::string& nativePath) {
    std::optional<ReadOnlyFile> file = ReadOnlyFile::Open(nativePath);
    if (!file) {
        throw GlyphError(GlyphError::Cause::FontMissing,
                         "cannot open the font file (it is missing, unreadable or not a "
                         "regular file)",
                         {nativePath, std::nullopt});
    }
    return std::move(*file);
}

// Cells lie row by row, 94 to a row. A first byte 15 past the grid's start with the lowest second
// byte gives 15 * 94 = 1,410 cells, or byte 45,120 at 32 bytes a cell. A single-byte code is
// looked up as its full-width form. The range is not checked here; GlyphAtCode asks HasOwnCell
// before it reads.
std::int32_t FontOffset(const CharCode& code, CellSize cell) {
    const std::int32_t first = code.isDoubleByte ? code.firstByte : kFullWidthRow;
    const std::int32_t second =
        code.isDoubleByte ? code.secondByte : code.firstByte + kFullWidthShift;
    return ((first - kGridFirstByte) * kGridSide + (second - kGridFirstByte)) * cell.Bytes();
}

bool HasOwnCell(const CharCode& code) {
    if (code.isDoubleByte) return InGrid(code.firstByte) && InGrid(code.secondByte);
    return code.firstByte < kFullWidthShift;
}

GridLengthCheck CheckGridLength(std::uint64_t length, CellSize cell) {
    const auto rowBytes = [](CellSize size) {
        return static_cast<std::uint64_t>(kGridSide) * static_cast<std::uint64_t>(size.Bytes());
    };
    const auto wholeRows = [&](CellSize size) {
        return length % rowBytes(size) == 0 && length / rowBytes(size) <= kGridSide;
    };
    GridLengthCheck check;
    check.wholeCells = length % static_cast<std::uint64_t>(cell.Bytes()) == 0;
    if (length == 0 || wholeRows(cell)) return check;
    // Of the sizes that fit, the one with the most rows: a real HZK file holds nearly all
    // of the grid's 94, so a smaller cell that would need more rows than that is no match.
    std::uint64_t mostRows = 0;
    // Only square cells are tried. For 282,752 bytes opened as 24x24 (72 bytes a cell), the rows
    // do not come out whole, while 16x16 at 32 bytes gives exactly 94 rows.
    for (int side = kSmallestCellSide; side <= kLargestCellSide; ++side) {
        const CellSize other{side, side};
        if (other == cell || !wholeRows(other) || length / rowBytes(other) <= mostRows) continue;
        mostRows = length / rowBytes(other);
        check.likelyCell = other;
    }
    return check;
}

// The path is copied, not moved, because OpenFontFile reads it in the same argument list, whose
// evaluation order is unspecified.
HzkGridFont::HzkGridFont(std::string nativePath, CellSize cell, FontReading reading)
    : HzkGridFont(nativePath, OpenFontFile(nativePath), cell, reading) {}

HzkGridFont::HzkGridFont(std::string nativePath, ReadOnlyFile file, CellSize cell,
                         FontReading reading)
    : m_path(std::move(nativePath)), m_cell(cell), m_file(std::move(file)) {
    const Bitmap sizeCheck(cell.width, cell.height);  // throws for a cell no bitmap can hold
    if (reading == FontReading::WholeGrid) {
        // No more than the file holds, and not zeroed first: only the bytes the file gives
        // are ever looked at.
        ReadingFont(m_path, [&] {
            const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(
                static_cast<std::uint64_t>(kGridSide * kGridSide * cell.Bytes()), m_file.Size()));
            m_grid = std::make_unique_for_overwrite<std::uint8_t[]>(size);
            // The count really read, which may be below the buffer's size, bounds later lookups,
            // so uninitialised bytes past it stay unread.
            m_gridSize = m_file.ReadAt(0, std::span(m_grid.get(), size));
        });
    }
}

std::string HzkGridFont::Description() const {
    return "HZK grid of " + std::to_string(m_cell.width) + "x" + std::to_string(m_cell.height) +
           " cells";
}

FontLines HzkGridFont::Lines() const {
    return {.ascent = m_cell.height,
            .descent = 0,
            .lineHeight = m_cell.height,
            .baseline = m_cell.height};
}

FontGlyph HzkGridFont::GlyphAtCode(const CharCode& code) const {
    if (!HasOwnCell(code)) {
        throw GlyphError(GlyphError::Cause::OutsideGrid,
                         "the character has no cell of its own in the GB2312 grid of the font",
                         {m_path, FontOffset(code, m_cell)});
    }
    const auto offset = static_cast<std::uint64_t>(FontOffset(code, m_cell));
    // Zeroed so that whatever a short read leaves out comes out as blank dots. The constructor's
    // size check keeps the cell within this buffer.
    std::array<std::uint8_t, Bitmap::kMaxSide * Bitmap::kMaxSide / 8> cell{};
    const auto size = static_cast<std::size_t>(m_cell.Bytes());
    std::size_t read = 0;
    if (m_grid) {
        // Keeps the unsigned subtraction from wrapping. With 3,000 bytes loaded, a 32-byte cell at
        // 2,976 gets 24 bytes and is flagged as cut short; one past the end is blank and flagged
        // too.
        if (offset < m_gridSize) {
            read = std::min(size, static_cast<std::size_t>(m_gridSize - offset));
            std::copy_n(m_grid.get() + offset, read, cell.begin());
        }
    } else {
        read =
            ReadingFont(m_path, [&] { return m_file.ReadAt(offset, std::span(cell).first(size)); });
    }
    return {Bitmap::FromRows(m_cell.width, m_cell.height, std::span(cell).first(size)),
            read < size};
}

}  // namespace drelvo
