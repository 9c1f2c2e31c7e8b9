/*
 * Builds, edits and compares bitmaps held as packed rows of bits. Loading clears the padding bits
 * past the width, and comparison depends on that, since it looks at whole bytes.
 */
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
        // For a width of 12, a row has 2 bytes and 4 spare bits, so keep is 0xF0 and the low four
        // bits of its last byte are cleared.
        const auto keep = static_cast<std::uint8_t>(0xFF << spare);
        for (int y = 0; y < height; ++y)
            bitmap.m_rows[bitmap.Index(bitmap.RowBytes() - 1, y)] &= keep;
    }
    return bitmap;
}

void Bitmap::SetDot(int x, int y, bool lit) {
    // Column 10 gives 0x20 in the row's byte 1.
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    std::uint8_t& byte = m_rows[Index(x / 8, y)];
    byte = static_cast<std::uint8_t>(lit ? byte | bit : byte & ~bit);
}

bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.m_width == b.m_width && a.m_height == b.m_height &&
           std::ranges::equal(a.Rows(), b.Rows());
}

}  // namespace drelvo
