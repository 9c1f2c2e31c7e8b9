#include "fonts/bitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

namespace drelvo {

Bitmap::Bitmap(int width, int height) : m_width(width), m_height(height) {
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
        throw std::out_of_range("a bitmap is 1 to 64 dots each way, not " + std::to_string(width) +
                                "x" + std::to_string(height));
    }
}

Bitmap Bitmap::FromRows(int width, int height, std::span<const std::uint8_t> rows) {
    Bitmap bitmap(width, height);
    const std::size_t size = bitmap.Rows().size();
    std::copy_n(rows.begin(), std::min(size, rows.size()), bitmap.m_rows.begin());
    if (const int spare = bitmap.RowBytes() * 8 - width; spare > 0) {
        const auto keep = static_cast<std::uint8_t>(0xFF << spare);
        for (int y = 0; y < height; ++y)
            bitmap.m_rows[bitmap.Index(bitmap.RowBytes() - 1, y)] &= keep;
    }
    return bitmap;
}

void Bitmap::SetDot(int x, int y, bool lit) {
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    std::uint8_t& byte = m_rows[Index(x / 8, y)];
    byte = static_cast<std::uint8_t>(lit ? byte | bit : byte & ~bit);
}

namespace {

/// Eight bytes in memory order as one number with the first in the top byte, and back.
std::uint64_t FirstByteOnTop(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(word);
    return word;
}

}  // namespace

void Bitmap::OrBits(int x, int y, std::span<const std::uint8_t> bits, int count) {
    if (count <= 0) return;
    // A row is at most 64 dots: it is shifted into place as one number, leftmost dot in the
    // top bit, and ORed into the row eight bytes at once. Those eight bytes always lie inside
    // m_rows (no row starts past byte 504 of its 512), and the bits past the row's own bytes
    // are zero, so the next row's bytes stay as they are.
    const int bytes = (count + 7) / 8;
    std::uint64_t dots = 0;
    if (bytes == 8) {
        std::memcpy(&dots, bits.data(), 8);
        dots = FirstByteOnTop(dots);
    } else {
        for (int n = 0; n < bytes; ++n) {
            dots |= std::uint64_t{bits[static_cast<std::size_t>(n)]} << (56 - 8 * n);
        }
    }
    dots = (dots & ~std::uint64_t{0} << (64 - count)) >> x;
    std::uint8_t* row = m_rows.data() + Index(0, y);
    std::uint64_t word;
    std::memcpy(&word, row, 8);
    word |= FirstByteOnTop(dots);
    std::memcpy(row, &word, 8);
}

bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.m_width == b.m_width && a.m_height == b.m_height &&
           std::ranges::equal(a.Rows(), b.Rows());
}

}  // namespace drelvo
