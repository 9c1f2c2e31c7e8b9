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

/// How far glyphs are moved inside their cell: right and down in dots, left and up when
/// negative.
struct GlyphOffset {
    int x = 0;
    int y = 0;

    friend bool operator==(const GlyphOffset&, const GlyphOffset&) = default;
};

}  // namespace drelvo
