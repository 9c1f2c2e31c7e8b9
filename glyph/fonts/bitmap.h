#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace drelvo {

/// A rectangle of a bitmap's dots, from its top left.
struct DotBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr bool Empty() const { return width == 0 || height == 0; }
    friend bool operator==(const DotBox&, const DotBox&) = default;
};

/// The box around both `a` and `b`; an empty one adds nothing.
constexpr DotBox BoxAround(const DotBox& a, const DotBox& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
            std::max(a.top + a.height, b.top + b.height) - top};
}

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
    /// Lights, in `rows` rows from row y down, the dots from column x on that are lit among
    /// the first `count` (at most 64) of each row of `bits`, whose rows are `pitch` bytes
    /// apart (in the order of a row: the leftmost dot in the most significant bit). The rows
    /// must lie inside the bitmap; the columns need not: x may be negative and x + count past
    /// the width. Says whether any lit dot fell outside the columns and was left out. `bits`
    /// may run on past them: a row with eight bytes of it left is read in one load.
    bool OrRows(int x, int y, std::span<const std::uint8_t> bits, int count, int rows,
                std::size_t pitch) {
        if (count <= 0) return false;
        // A row is at most 64 dots: it is shifted into place as one number, leftmost dot in
        // the top bit, and ORed into the row eight bytes at once. Those eight bytes always lie
        // inside m_rows (no row starts past byte 504 of its 512), and the bits past the row's
        // own bytes are zero, so the next row's bytes stay as they are. Inline, as a font
        // copies every row of every glyph through it.
        const std::uint64_t firstCount = ~std::uint64_t{0} << (64 - count);
        // Of those, the ones that land in a column of the bitmap: from -x on, up to width - x.
        const std::uint64_t inside = DotsFrom(-x) & ~DotsFrom(m_width - x) & firstCount;
        const std::uint64_t notInside = firstCount & ~inside;
        // Into place by one shift or the other; x lies within -63..63 whenever a dot is inside.
        const int right = x >= 0 ? x & 63 : 0;
        const int left = x < 0 ? -x & 63 : 0;
        std::uint64_t outside = 0;
        const auto rowBytes = static_cast<std::size_t>(RowBytes());
        std::uint8_t* to = m_rows.data() + Index(0, y);
        const auto place = [&](std::size_t row, std::uint64_t dots) {
            const std::uint64_t placed = (dots & inside) >> right << left;
            std::uint64_t word;
            std::memcpy(&word, to + row * rowBytes, 8);
            word |= FirstByteOnTop(placed);
            std::memcpy(to + row * rowBytes, &word, 8);
        };
        const auto load = [&](std::size_t row) {
            std::uint64_t dots;
            std::memcpy(&dots, bits.data() + row * pitch, 8);
            return FirstByteOnTop(dots);
        };
        // The rows with eight bytes of `bits` from their start, read in one load each; when
        // no dot can fall outside, as for nearly every glyph, nothing is looked for there.
        const auto total = static_cast<std::size_t>(rows);
        const std::size_t whole =
            bits.size() < 8
                ? 0
                : std::min(total, (bits.size() - 8) / std::max<std::size_t>(pitch, 1) + 1);
        std::size_t row = 0;
        if (notInside == 0) {
            for (; row < whole; ++row) place(row, load(row));
        } else {
            for (; row < whole; ++row) {
                const std::uint64_t dots = load(row);
                outside |= dots & notInside;
                place(row, dots);
            }
        }
        for (; row < total; ++row) {
            const std::size_t at = row * pitch;
            std::uint64_t dots = 0;
            for (int n = 0; n < (count + 7) / 8; ++n) {
                dots |= std::uint64_t{bits[at + static_cast<std::size_t>(n)]} << (56 - 8 * n);
            }
            outside |= dots & notInside;
            place(row, dots);
        }
        return outside != 0;
    }

    /// The eight bytes from the start of row y, the row's first in the low byte: its own
    /// RowBytes() bytes, then the next rows' or blanks. One load reads any row whole.
    std::uint64_t RowWord(int y) const {
        std::uint64_t word;
        std::memcpy(&word, m_rows.data() + Index(0, y), 8);
        if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(word);
        return word;
    }

    /// Height() * RowBytes() bytes, row after row.
    std::span<const std::uint8_t> Rows() const {
        return {m_rows.data(), static_cast<std::size_t>(m_height * RowBytes())};
    }

    /// The smallest box that holds every lit dot: where a glyph has ink. An empty box at the
    /// top left for a blank bitmap.
    DotBox InkBox() const;

    friend bool operator==(const Bitmap& a, const Bitmap& b);

  private:
    /// The dots from the n-th of a row on, the first in the top bit: every one for n <= 0,
    /// none for n >= 64.
    static std::uint64_t DotsFrom(int n) {
        if (n <= 0) return ~std::uint64_t{0};
        return n >= 64 ? 0 : ~std::uint64_t{0} >> n;
    }
    /// Eight bytes in memory order as one number with the first in the top byte, and back.
    static std::uint64_t FirstByteOnTop(std::uint64_t word) {
        if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(word);
        return word;
    }

    std::size_t Index(int byteInRow, int y) const {
        return static_cast<std::size_t>(y * RowBytes() + byteInRow);
    }

    int m_width;
    int m_height;
    // Fixed room for the largest bitmap, so a glyph is a plain value that needs no allocation.
    std::array<std::uint8_t, kMaxSide * kMaxSide / 8> m_rows{};
};
}  // namespace drelvo
