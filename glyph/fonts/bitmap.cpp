#include "glyph/fonts/bitmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

DotBox Bitmap::InkBox() const {
    // The rows' bytes eight at a time: the room past the rows is always blank, so the last
    // load may run into it. The first and last byte with ink give the top and bottom rows.
    const std::size_t size = Rows().size();
    const auto rowBytes = static_cast<std::size_t>(RowBytes());
    const std::size_t words = (size + 7) / 8;
    // The eight bytes from `at`, the first lowest, so that the zero bits count blank bytes.
    const auto word = [&](std::size_t at) {
        std::uint64_t value;
        std::memcpy(&value, m_rows.data() + at, 8);
        if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
        return value;
    };
    std::size_t firstWord = 0;
    while (firstWord < words && word(8 * firstWord) == 0) ++firstWord;
    if (firstWord == words) return {};
    std::size_t lastWord = words - 1;
    while (word(8 * lastWord) == 0) --lastWord;
    const std::size_t first =
        8 * firstWord + static_cast<std::size_t>(std::countr_zero(word(8 * firstWord))) / 8;
    const std::size_t last =
        8 * lastWord + 7 - static_cast<std::size_t>(std::countl_zero(word(8 * lastWord))) / 8;

    // Every column's dots ORed across the rows, a row's first byte lowest. Where a row's
    // bytes divide a word, the words between the first and the last ORed fold onto one row;
    // where they do not, the rows are ORed one by one.
    std::uint64_t columns = 0;
    if (8 % rowBytes == 0) {
        const std::uint8_t* at = m_rows.data() + 8 * firstWord;
        const std::uint8_t* const end = m_rows.data() + 8 * (lastWord + 1);
#if defined(__SSE2__)
        // Sixteen bytes a load, four loads a step: a 64-dot glyph has a word a row.
        const auto load = [](const std::uint8_t* from) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        };
        __m128i pairs = _mm_setzero_si128();
        __m128i more = _mm_setzero_si128();
        for (; end - at >= 64; at += 64) {
            pairs = _mm_or_si128(pairs, _mm_or_si128(load(at), load(at + 32)));
            more = _mm_or_si128(more, _mm_or_si128(load(at + 16), load(at + 48)));
        }
        for (; end - at >= 16; at += 16) pairs = _mm_or_si128(pairs, load(at));
        pairs = _mm_or_si128(pairs, more);
        pairs = _mm_or_si128(pairs, _mm_unpackhi_epi64(pairs, pairs));
        columns = static_cast<std::uint64_t>(_mm_cvtsi128_si64(pairs));
#endif
        for (; at < end; at += 8) columns |= word(static_cast<std::size_t>(at - m_rows.data()));
        for (std::size_t bytes = 8; bytes > rowBytes; bytes /= 2) columns |= columns >> (4 * bytes);
    } else {
        for (std::size_t at = first / rowBytes * rowBytes; at <= last; at += rowBytes) {
            columns |= word(at);
        }
    }
    if (rowBytes < 8) columns &= (std::uint64_t{1} << (8 * rowBytes)) - 1;
    const std::uint64_t dots = __builtin_bswap64(columns);  // the leftmost dot in the top bit
    const int left = std::countl_zero(dots);
    const int right = 64 - std::countr_zero(dots);
    const auto top = static_cast<int>(first / rowBytes);
    const auto bottom = static_cast<int>(last / rowBytes);
    return {left, top, right - left, bottom - top + 1};
}

}  // namespace drelvo
