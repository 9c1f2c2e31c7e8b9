#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace drelvo {

/// The dots of one character, of any size from 1x1 to 64x64.
///
/// In memory the rows run from the top; each row takes RowBytes() = ceil(width / 8) bytes,
/// and the dot at column x (from the left) is bit 7 - x % 8 of the row's byte x / 8: the most
/// significant bit is the leftmost dot. This is the order of an HZK grid's cells, so a 16x16
/// bitmap's Rows() are the 32 bytes of an HZK16 cell. Bits past the width are always zero.
class Bitmap {
  public:
    static constexpr int kMaxSide = 64;

    /// A blank bitmap. Throws std::out_of_range for a side outside 1..kMaxSide.
    Bitmap(int width, int height);

    /// A bitmap from rows in the order above. Rows that `rows` does not reach are blank, and
    /// the bits past the width are cleared.
    static Bitmap FromRows(int width, int height, std::span<const std::uint8_t> rows);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int RowBytes() const { return (m_width + 7) / 8; }

    /// The dot at column x, row y; both must lie inside the bitmap.
    bool Dot(int x, int y) const { return (m_rows[Index(x / 8, y)] >> (7 - x % 8)) & 1; }
    void SetDot(int x, int y, bool lit);
    /// Lights the dots of row y from column x on that are lit among the first `count` of
    /// `bits` (in the order of a row: the leftmost in the most significant bit). They must all
    /// lie inside the bitmap.
    void OrBits(int x, int y, std::span<const std::uint8_t> bits, int count);

    /// Height() * RowBytes() bytes, row after row.
    std::span<const std::uint8_t> Rows() const {
        return {m_rows.data(), static_cast<std::size_t>(m_height * RowBytes())};
    }

    friend bool operator==(const Bitmap& a, const Bitmap& b);

  private:
    std::size_t Index(int byteInRow, int y) const {
        return static_cast<std::size_t>(y * RowBytes() + byteInRow);
    }

    int m_width;
    int m_height;
    // Fixed room for the largest bitmap, so a glyph is a plain value that needs no allocation.
    std::array<std::uint8_t, kMaxSide * kMaxSide / 8> m_rows{};
};

}  // namespace drelvo
