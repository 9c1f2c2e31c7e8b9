#include "layouts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace drelvo {
namespace {

/// Transposes the 8x8 dot matrix held in `m`, bit j of byte i moving to bit i of byte j
/// (three delta swaps, as in Hacker's Delight).
std::uint64_t Transpose8x8(std::uint64_t m) {
    std::uint64_t t = (m ^ (m >> 7)) & 0x00AA00AA00AA00AAull;
    m ^= t ^ (t << 7);
    t = (m ^ (m >> 14)) & 0x0000CCCC0000CCCCull;
    m ^= t ^ (t << 14);
    t = (m ^ (m >> 28)) & 0x00000000F0F0F0F0ull;
    m ^= t ^ (t << 28);
    return m;
}

/// The bytes at even places of `v` (0, 2, 4, 6) packed into its low four bytes.
std::uint64_t EvenBytes(std::uint64_t v) {
    v &= 0x00FF00FF00FF00FFull;
    v = (v | v >> 8) & 0x0000FFFF0000FFFFull;
    return (v | v >> 16) & 0x00000000FFFFFFFFull;
}

// KS0108 display memory: the rows form pages of eight, and each page has one byte per column,
// left to right, with the page's top row in bit 0. Rows past the bitmap's foot are blank, so
// a height that is not a multiple of 8 fills its last page at the bottom with zeros.
//
// Each block of 8 rows by 8 columns is one transposition: with row r in byte r, the leftmost
// dot is bit 7, so after it byte 7 - k holds column k with row r in bit r.
void Ks0108Pages(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
    const std::uint8_t* rows = bitmap.Rows().data();
    const auto rowBytes = static_cast<std::size_t>(bitmap.RowBytes());
    // Built here and appended in one go: growing `out` byte by byte, or zero-filling it
    // first, would cost more than the transposing.
    std::array<std::uint8_t, Bitmap::kMaxSide * Bitmap::kMaxSide / 8> pages;
    std::uint8_t* column = pages.data();
    for (int top = 0; top < bitmap.Height(); top += 8) {
        const int pageRows = std::min(8, bitmap.Height() - top);
        const std::uint8_t* page = rows + static_cast<std::size_t>(top) * rowBytes;
        if (rowBytes == 2 && pageRows == 8 && bitmap.Width() == 16 &&
            std::endian::native == std::endian::little) {
            // The usual 16x16 glyph: a page is 16 bytes in a row, each row's left byte at an
            // even place. Two loads and a few shifts gather both blocks.
            std::uint64_t upper;
            std::uint64_t lower;
            std::memcpy(&upper, page, 8);
            std::memcpy(&lower, page + 8, 8);
            for (const int shift : {0, 8}) {
                const std::uint64_t block =
                    Transpose8x8(EvenBytes(upper >> shift) | EvenBytes(lower >> shift) << 32);
                const std::uint64_t inOrder = __builtin_bswap64(block);
                std::memcpy(column, &inOrder, 8);
                column += 8;
            }
            continue;
        }
        for (std::size_t byteInRow = 0; byteInRow < rowBytes; ++byteInRow) {
            const std::uint8_t* firstRow = page + byteInRow;
            std::uint64_t block = 0;
            if (pageRows == 8) {  // a loop the compiler unrolls
                for (std::size_t r = 0; r < 8; ++r) {
                    block |= std::uint64_t{firstRow[r * rowBytes]} << (8 * r);
                }
            } else {
                for (std::size_t r = 0; r < static_cast<std::size_t>(pageRows); ++r) {
                    block |= std::uint64_t{firstRow[r * rowBytes]} << (8 * r);
                }
            }
            block = Transpose8x8(block);
            const int columns = std::min(8, bitmap.Width() - 8 * static_cast<int>(byteInRow));
            if (columns == 8 && std::endian::native == std::endian::little) {
                // Column k is byte 7 - k: the bytes in reverse order, stored at once.
                const std::uint64_t inOrder = __builtin_bswap64(block);
                std::memcpy(column, &inOrder, 8);
                column += 8;
                continue;
            }
            for (int k = 0; k < columns; ++k) {
                *column++ = static_cast<std::uint8_t>(block >> (8 * (7 - k)));
            }
        }
    }
    out.insert(out.end(), pages.data(), column);
}

Bitmap Ks0108ReadBack(std::span<const std::uint8_t> bytes, int width, int height) {
    Bitmap bitmap(width, height);
    std::size_t n = 0;
    for (int top = 0; top < height; top += 8) {
        for (int x = 0; x < width; ++x, ++n) {
            const std::uint8_t column = n < bytes.size() ? bytes[n] : 0;
            for (int bit = 0; bit < 8 && top + bit < height; ++bit) {
                bitmap.SetDot(x, top + bit, (column >> bit) & 1);
            }
        }
    }
    return bitmap;
}

constexpr std::array<std::uint8_t, 256> kReversedBits = [] {
    std::array<std::uint8_t, 256> reversed{};
    for (int byte = 0; byte < 256; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            std::uint8_t& out = reversed[static_cast<std::size_t>(byte)];
            if (byte & (1 << bit)) out = static_cast<std::uint8_t>(out | 0x80 >> bit);
        }
    }
    return reversed;
}();

std::uint8_t ReverseBits(std::uint8_t byte) { return kReversedBits[byte]; }

// The Dias lab box wired the left half of each row the other way round: the first byte of
// every row has its bits reversed, the rest of the row keeps its leftmost dot in bit 7.
void DiasCorrectedRows(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
    const std::span<const std::uint8_t> rows = bitmap.Rows();
    const auto rowBytes = static_cast<std::size_t>(bitmap.RowBytes());
    const std::size_t start = out.size();
    out.insert(out.end(), rows.begin(), rows.end());
    for (std::size_t row = start; row < out.size(); row += rowBytes)
        out[row] = ReverseBits(out[row]);
}

Bitmap DiasCorrectedReadBack(std::span<const std::uint8_t> bytes, int width, int height) {
    std::vector<std::uint8_t> rows(bytes.begin(), bytes.end());
    const auto rowBytes = static_cast<std::size_t>((width + 7) / 8);
    for (std::size_t start = 0; start < rows.size(); start += rowBytes) {
        rows[start] = ReverseBits(rows[start]);
    }
    return Bitmap::FromRows(width, height, rows);
}

void RowsAsStored(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
    out.insert(out.end(), bitmap.Rows().begin(), bitmap.Rows().end());
}

Bitmap RowsAsStoredReadBack(std::span<const std::uint8_t> bytes, int width, int height) {
    return Bitmap::FromRows(width, height, bytes);
}

constexpr std::array kLayouts{
    Layout{"ks0108", "pages of 8 rows, a byte per column, top row in bit 0 (KS0108)", Ks0108Pages,
           Ks0108ReadBack},
    Layout{"dias-corrected", "rows of bytes, each row's first byte bit-reversed (Dias box)",
           DiasCorrectedRows, DiasCorrectedReadBack},
    Layout{"dias", "rows of bytes, leftmost dot in bit 7, as HZK stores them (Dias box)",
           RowsAsStored, RowsAsStoredReadBack},
};

}  // namespace

std::span<const Layout> Layouts() { return kLayouts; }

const Layout* FindLayout(std::string_view name) {
    const auto found = std::ranges::find(kLayouts, name, &Layout::name);
    return found == kLayouts.end() ? nullptr : &*found;
}

std::vector<std::uint8_t> LayOut(const Layout& layout, const Bitmap& bitmap) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(bitmap.Rows().size() + 8));
    layout.layOut(bitmap, bytes);
    return bytes;
}

}  // namespace drelvo
