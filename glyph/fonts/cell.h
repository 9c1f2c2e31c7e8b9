#pragma once

// A font's cell and how glyphs are moved inside it: what fonts, jobs and options all speak of.

namespace drelvo {

/// The size of a font's cells in dots.
struct CellSize {
    int width = 16;
    int height = 16;

    /// The bytes of one cell: its rows, each rounded up to whole bytes.
    constexpr int Bytes() const { return height * ((width + 7) / 8); }
    friend bool operator==(const CellSize&, const CellSize&) = default;
};

inline constexpr CellSize kHzk16Cell{16, 16};

/// The sides of the cells the programs offer, in dots.
inline constexpr int kSmallestCellSide = 8;
inline constexpr int kLargestCellSide = 64;

/// How many blank dots to draw around every side of `cell` for a format that keeps each glyph
/// in a box of its own, so that a glyph reaching past the cell (a descender, an accent) keeps
/// its dots where the font puts them: half the cell's height, as far as the cell and its room
/// stay within the largest cell a bitmap holds.
constexpr int RoomAround(CellSize cell) {
    const int side = cell.width > cell.height ? cell.width : cell.height;
    const int room = (kLargestCellSide - side) / 2;
    return room < cell.height / 2 ? (room > 0 ? room : 0) : cell.height / 2;
}

/// `cell` with `room` blank dots on every side.
constexpr CellSize CellWithRoom(CellSize cell, int room) {
    return {cell.width + 2 * room, cell.height + 2 * room};
}

/// How far glyphs are moved inside their cell: right and down in dots, left and up when
/// negative.
struct GlyphOffset {
    int x = 0;
    int y = 0;

    friend bool operator==(const GlyphOffset&, const GlyphOffset&) = default;
};

/// Where a glyph whose ink runs from `first` to `first + length` of its own dots starts along a
/// side of the cell `cellLength` long, asked to start at `start`: there, or as little further
/// in as keeps its ink inside the cell, when the ink is no longer than the cell. A glyph whose
/// ink reaches before its pen or past its advance, or above or below the line where the font's
/// other glyphs fit, would lose dots that the cell has room for.
constexpr int StartInside(int start, int first, int length, int cellLength) {
    if (length == 0 || length > cellLength) return start;
    if (start + first < 0) return -first;
    if (start + first + length > cellLength) return cellLength - first - length;
    return start;
}

}  // namespace drelvo
