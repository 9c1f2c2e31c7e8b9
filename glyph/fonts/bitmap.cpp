#include "fonts/bitmap.h"

#include <algorithm>
#include <array>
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

bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.m_width == b.m_width && a.m_height == b.m_height &&
           std::ranges::equal(a.Rows(), b.Rows());
}

DotBox Bitmap::InkBox() const {
    // The rows' bytes eight at a time: the room past the rows is always blank, so the last
    // load may run into it. The first and last byte with ink give the top and bottom rows.
    const std::size_t size = Rows().size();
    const auto rowBytes = static_cast<std::size_t>(RowBytes());
    std::size_t first = size;
    std::size_t last = 0;
    std::uint64_t ored = 0;
    for (std::size_t at = 0; at < size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, m_rows.data() + at, 8);
        if (word == 0) continue;
        // The byte first in memory lowest, so that the zero bits count blank bytes.
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        ored |= word;
        if (first == size) first = at + static_cast<std::size_t>(std::countr_zero(word)) / 8;
        last = at + 7 - static_cast<std::size_t>(std::countl_zero(word)) / 8;
    }
    if (first == size) return {};
    // Every column's dots ORed, byte by byte across a row: the words fold onto a row where a
    // row's bytes divide a word, and are gone through row by row where they do not.
    std::uint64_t columns = 0;  // a row's first byte lowest
    if (8 % rowBytes == 0) {
        columns = ored;
        for (std::size_t bytes = 8; bytes > rowBytes; bytes /= 2) columns |= columns >> (4 * bytes);
    } else {
        for (std::size_t at = first / rowBytes * rowBytes; at <= last; ++at) {
            columns |= std::uint64_t{m_rows[at]} << (8 * (at % rowBytes));
        }
    }
    std::uint64_t dots = 0;  // the leftmost dot in the top bit
    for (std::size_t n = 0; n < rowBytes; ++n)
        dots |= ((columns >> (8 * n)) & 0xFF) << (56 - 8 * n);
    const int left = std::countl_zero(dots);
    const int right = 64 - std::countr_zero(dots);
    const auto top = static_cast<int>(first / rowBytes);
    const auto bottom = static_cast<int>(last / rowBytes);
    return {left, top, right - left, bottom - top + 1};
}

}  // namespace drelvo
