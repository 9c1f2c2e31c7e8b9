#include "glyph/output/layouts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

/// Stores the first `columns` columns of a transposed block (column k is byte 7 - k) and
/// returns where the next column goes.
std::uint8_t* StoreColumns(std::uint64_t block, int columns, std::uint8_t* column) {
    if (columns == 8 && std::endian::native == std::endian::little) {
        // The bytes in reverse order, stored at once.
        const std::uint64_t inOrder = __builtin_bswap64(block);
        std::memcpy(column, &inOrder, 8);
        return column + 8;
    }
    for (int k = 0; k < columns; ++k) *column++ = static_cast<std::uint8_t>(block >> (8 * (7 - k)));
    return column;
}

#if defined(__SSE2__)
// Without optimisation GCC's _mm_insert_epi16 is a macro that narrows its int argument to the
// 16 bits it inserts, which is what it is for.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
/// One whole page of eight rows, of any width, in KS0108's order. The eight rows are turned
/// into byte columns (register k holds byte 2k of every row, then byte 2k + 1); then each
/// dot column is one gather of the bytes' top bits, row r's in bit r.
std::uint8_t* Ks0108WholePage(const Bitmap& bitmap, int top, std::uint8_t* column) {
    const auto row = [&](int r) {
        return _mm_cvtsi64_si128(static_cast<long long>(bitmap.RowWord(top + r)));
    };
    const __m128i pairs01 = _mm_unpacklo_epi8(row(0), row(1));
    const __m128i pairs23 = _mm_unpacklo_epi8(row(2), row(3));
    const __m128i pairs45 = _mm_unpacklo_epi8(row(4), row(5));
    const __m128i pairs67 = _mm_unpacklo_epi8(row(6), row(7));
    const __m128i upper03 = _mm_unpacklo_epi16(pairs01, pairs23);  // bytes 0-3 of rows 0-3
    const __m128i upper47 = _mm_unpackhi_epi16(pairs01, pairs23);  // bytes 4-7 of rows 0-3
    const __m128i lower03 = _mm_unpacklo_epi16(pairs45, pairs67);
    const __m128i lower47 = _mm_unpackhi_epi16(pairs45, pairs67);
    const __m128i byteColumns[4]{
        _mm_unpacklo_epi32(upper03, lower03), _mm_unpackhi_epi32(upper03, lower03),
        _mm_unpacklo_epi32(upper47, lower47), _mm_unpackhi_epi32(upper47, lower47)};

    // Sixteen columns at a time, two to each gather: with a byte's rows in the low half and
    // the same shifted by one dot in the high half, one gather gives a column and the next.
    // Two dots on in each byte at every step: the high byte takes none of the low byte's, as
    // only its top bit is read and the low byte's would need eight shifts to reach it. A
    // width that is not a multiple of sixteen goes through a buffer, so that nothing is
    // written past the page.
    const int width = bitmap.Width();
    std::array<std::uint8_t, 64> buffer;
    std::uint8_t* page = width % 16 == 0 ? column : buffer.data();
    for (int k = 0; 16 * k < width; ++k) {
        const __m128i two = byteColumns[k];
        const __m128i twoShifted = _mm_add_epi8(two, two);
        const __m128i left = _mm_unpacklo_epi64(two, twoShifted);
        const __m128i right = _mm_unpackhi_epi64(two, twoShifted);
        __m128i columns = _mm_cvtsi32_si128(_mm_movemask_epi8(left));
        columns = _mm_insert_epi16(columns, _mm_movemask_epi8(_mm_slli_epi16(left, 2)), 1);
        columns = _mm_insert_epi16(columns, _mm_movemask_epi8(_mm_slli_epi16(left, 4)), 2);
        columns = _mm_insert_epi16(columns, _mm_movemask_epi8(_mm_slli_epi16(left, 6)), 3);
        columns = _mm_insert_epi16(columns, _mm_movemask_epi8(right), 4);
        columns = _mm_insert_epi16(columns, _mm_movemask_epi8(_mm_slli_epi16(right, 2)), 5);
        columns = _mm_insert_epi16(columns, _mm_movemask_epi8(_mm_slli_epi16(right, 4)), 6);
        columns = _mm_insert_epi16(columns, _mm_movemask_epi8(_mm_slli_epi16(right, 6)), 7);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(page + 16 * k), columns);
    }
    if (page != column) std::memcpy(column, page, static_cast<std::size_t>(width));
    return column + width;
}
#pragma GCC diagnostic pop
#endif

// KS0108 display memory: the rows form pages of eight, and each page has one byte per column,
// left to right, with the page's top row in bit 0. Rows past the bitmap's foot are blank, so
// a height that is not a multiple of 8 fills its last page at the bottom with zeros.
//
// Each block of 8 rows by 8 columns is one transposition: with row r in byte r, the leftmost
// dot is bit 7, so after it byte 7 - k holds column k with row r in bit r.
void Ks0108Pages(const Bitmap& bitmap, std::uint8_t* column) {
    const std::uint8_t* rows = bitmap.Rows().data();
    const auto rowBytes = static_cast<std::size_t>(bitmap.RowBytes());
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
                column = StoreColumns(block, 8, column);
            }
            continue;
        }
#if defined(__SSE2__)
        if (pageRows == 8) {
            column = Ks0108WholePage(bitmap, top, column);
            continue;
        }
#endif
        for (std::size_t byteInRow = 0; byteInRow < rowBytes; ++byteInRow) {
            const std::uint8_t* firstRow = page + byteInRow;
            std::uint64_t block = 0;
            for (std::size_t r = 0; r < static_cast<std::size_t>(pageRows); ++r) {
                block |= std::uint64_t{firstRow[r * rowBytes]} << (8 * r);
            }
            block = Transpose8x8(block);
            const int columns = std::min(8, bitmap.Width() - 8 * static_cast<int>(byteInRow));
            column = StoreColumns(block, columns, column);
        }
    }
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
void DiasCorrectedRows(const Bitmap& bitmap, std::span<std::uint8_t> out) {
    std::ranges::copy(bitmap.Rows(), out.begin());
    const auto rowBytes = static_cast<std::size_t>(bitmap.RowBytes());
    for (std::size_t row = 0; row < out.size(); row += rowBytes) out[row] = ReverseBits(out[row]);
}

/// The first dot of one byte and the step to each next one: a byte holds the dots
/// (x + i * dx, y + i * dy) for i = 0 to its dots less one, those outside the cell blank.
struct ByteDots {
    int x;
    int y;
    int dx;
    int dy;
};

/// How many dots a byte of `rule` holds: 8 of one bit.
int DotsPerByte(const LayoutRule& rule) { return 8 / rule.bitsPerDot; }

/// Calls `visit` with the dots of every byte of a `width` x `height` cell, in `direction`'s
/// order of bytes, each byte `dots` dots long.
template <typename Visit>
void ForEachByte(ByteDirection direction, int width, int height, int dots, Visit visit) {
    const int across = (width + dots - 1) / dots;  // bytes across a row
    const int down = (height + dots - 1) / dots;   // bytes down a column
    switch (direction) {
        case ByteDirection::Rows:
            for (int y = 0; y < height; ++y)
                for (int b = 0; b < across; ++b) visit(ByteDots{dots * b, y, 1, 0});
            break;
        case ByteDirection::Columns:
            for (int x = 0; x < width; ++x)
                for (int b = 0; b < down; ++b) visit(ByteDots{x, dots * b, 0, 1});
            break;
        case ByteDirection::Pages:
            for (int b = 0; b < down; ++b)
                for (int x = 0; x < width; ++x) visit(ByteDots{x, dots * b, 0, 1});
            break;
        case ByteDirection::Strips:
            for (int b = 0; b < across; ++b)
                for (int y = 0; y < height; ++y) visit(ByteDots{dots * b, y, 1, 0});
            break;
    }
}

/// The bit of a byte that holds its dot i (0 = first: leftmost or topmost).
int BitOfDot(int i, BitOrder order) { return order == BitOrder::MsbFirst ? 7 - i : i; }

/// Whether the byte whose first dot is (x, y) is one whose bits the Dias box reversed.
bool Reversed(const LayoutRule& rule, const ByteDots& dots) {
    return rule.firstByteOfRowReversed && rule.direction == ByteDirection::Rows && dots.x == 0;
}

/// Any rule, dot by dot: the plain statement of every layout. The presets' usual cases have
/// faster ways above, which the tests hold to this.
void LayOutByRule(const LayoutRule& rule, const Bitmap& bitmap, std::uint8_t* out) {
    ForEachByte(rule.direction, bitmap.Width(), bitmap.Height(), 8, [&](const ByteDots& dots) {
        std::uint8_t byte = 0;
        for (int i = 0; i < 8; ++i) {
            const int x = dots.x + i * dots.dx;
            const int y = dots.y + i * dots.dy;
            if (x < bitmap.Width() && y < bitmap.Height() && bitmap.Dot(x, y)) {
                byte = static_cast<std::uint8_t>(byte | 1 << BitOfDot(i, rule.bitOrder));
            }
        }
        *out++ = Reversed(rule, dots) ? ReverseBits(byte) : byte;
    });
}

/// Where in a byte of `rule` its dot i (0 = first) has its level: the shift of its lowest bit.
/// The Dias box's reversed byte takes its dots the other way round.
int ShiftOfDot(int i, const LayoutRule& rule, bool reversed) {
    const int dots = DotsPerByte(rule);
    const int place = reversed ? dots - 1 - i : i;
    const int slot = rule.bitOrder == BitOrder::MsbFirst ? dots - 1 - place : place;
    return slot * rule.bitsPerDot;
}

/// Grey levels by any rule, dot by dot: each dot's coverage taken to the nearest of the rule's
/// levels. With one bit a dot this is the rule of LayOutByRule: lit when covered at least half.
void LayOutLevels(const LayoutRule& rule, const Coverage& coverage, std::uint8_t* out) {
    const int dots = DotsPerByte(rule);
    const unsigned most = (1u << rule.bitsPerDot) - 1;
    // Each coverage's level, and where each dot of a byte goes, worked out once: a picture
    // has many thousands of dots.
    std::array<std::uint8_t, 256> levels{};
    for (unsigned value = 0; value < 256; ++value) {
        levels[value] = static_cast<std::uint8_t>((value * most + 127) / 255);
    }
    std::array<std::array<int, 8>, 2> shifts{};
    for (int i = 0; i < dots; ++i) {
        shifts[0][static_cast<std::size_t>(i)] = ShiftOfDot(i, rule, false);
        shifts[1][static_cast<std::size_t>(i)] = ShiftOfDot(i, rule, true);
    }
    ForEachByte(rule.direction, coverage.Width(), coverage.Height(), dots, [&](const ByteDots& at) {
        const std::array<int, 8>& shift = shifts[Reversed(rule, at) ? 1 : 0];
        unsigned byte = 0;
        for (int i = 0; i < dots; ++i) {
            const int x = at.x + i * at.dx;
            const int y = at.y + i * at.dy;
            if (x >= coverage.Width() || y >= coverage.Height()) continue;
            byte |= unsigned{levels[coverage.At(x, y)]} << shift[static_cast<std::size_t>(i)];
        }
        *out++ = static_cast<std::uint8_t>(rule.negative ? ~byte : byte);
    });
}

constexpr LayoutRule kHzkRows{ByteDirection::Rows, BitOrder::MsbFirst, false, false};
constexpr LayoutRule kDiasCorrectedRows{ByteDirection::Rows, BitOrder::MsbFirst, false, true};
constexpr LayoutRule kPagesTopInBit0{ByteDirection::Pages, BitOrder::LsbFirst, false, false};
/// The 16-level OLED controllers' memory: each row two dots a byte, the left one in the high
/// nibble (the SSD1327 as its drivers set it up, its nibble re-map on).
constexpr LayoutRule kRowsOfNibbles{ByteDirection::Rows, BitOrder::MsbFirst, false, false, 4};

const std::array<Layout, 9>& Presets() {
    static const std::array<Layout, 9> presets{{
        {"ks0108", "pages of 8 rows, a byte per column, top row in bit 0 (KS0108)",
         kPagesTopInBit0},
        {"dias-corrected", "rows of bytes, each row's first byte bit-reversed (Dias box)",
         kDiasCorrectedRows},
        {"dias", "rows of bytes, leftmost dot in bit 7, as HZK stores them (Dias box)", kHzkRows},
        {"ssd1306", "pages of 8 rows, a byte per column, top row in bit 0 (SSD1306)",
         kPagesTopInBit0},
        {"sh1106", "pages of 8 rows, a byte per column, top row in bit 0 (SH1106)",
         kPagesTopInBit0},
        {"st7565", "pages of 8 rows, a byte per column, top row in bit 0 (ST7565)",
         kPagesTopInBit0},
        {"st7920", "rows of bytes, leftmost dot in bit 7 (ST7920 graphic memory)", kHzkRows},
        {"ssd1322", "rows of bytes, 4 bits a dot, the left dot in the high nibble (SSD1322)",
         kRowsOfNibbles},
        {"ssd1327", "rows of bytes, 4 bits a dot, the left dot in the high nibble (SSD1327)",
         kRowsOfNibbles},
    }};
    return presets;
}

}  // namespace

std::size_t Layout::byteCount(int width, int height) const {
    const int dots = DotsPerByte(rule);
    const auto across = static_cast<std::size_t>((width + dots - 1) / dots);
    const auto down = static_cast<std::size_t>((height + dots - 1) / dots);
    const bool vertical =
        rule.direction == ByteDirection::Columns || rule.direction == ByteDirection::Pages;
    return vertical ? down * static_cast<std::size_t>(width)
                    : across * static_cast<std::size_t>(height);
}

void Layout::layOut(const Bitmap& bitmap, std::span<std::uint8_t> out) const {
    if (rule.bitsPerDot != 1) return layOut(Coverage::Of(bitmap), out);
    out = out.first(byteCount(bitmap.Width(), bitmap.Height()));
    LayoutRule positive = rule;
    positive.negative = false;
    if (positive == kPagesTopInBit0) {
        Ks0108Pages(bitmap, out.data());
    } else if (positive == kHzkRows) {
        std::ranges::copy(bitmap.Rows(), out.begin());
    } else if (positive == kDiasCorrectedRows) {
        DiasCorrectedRows(bitmap, out);
    } else {
        LayOutByRule(positive, bitmap, out.data());
    }
    // A negative image inverts every bit, those of blank padding too: they are unlit dots.
    if (rule.negative) {
        for (std::uint8_t& byte : out) byte = static_cast<std::uint8_t>(~byte);
    }
}

namespace {

/// Whether a Bitmap holds dots of `width` x `height`: a glyph's, not a large picture's.
bool FitsABitmap(int width, int height) {
    return width <= Bitmap::kMaxSide && height <= Bitmap::kMaxSide;
}

}  // namespace

void Layout::layOut(const Coverage& coverage, std::span<std::uint8_t> out) const {
    if (rule.bitsPerDot == 1 && FitsABitmap(coverage.Width(), coverage.Height())) {
        return layOut(coverage.Dots(), out);
    }
    LayOutLevels(rule, coverage, out.first(byteCount(coverage.Width(), coverage.Height())).data());
}

Coverage Layout::readBackCoverage(std::span<const std::uint8_t> bytes, int width,
                                  int height) const {
    if (rule.bitsPerDot == 1 && FitsABitmap(width, height)) {
        return Coverage::Of(readBack(bytes, width, height));
    }
    Coverage coverage(width, height);
    const int dots = DotsPerByte(rule);
    const unsigned most = (1u << rule.bitsPerDot) - 1;
    std::size_t n = 0;
    ForEachByte(rule.direction, width, height, dots, [&](const ByteDots& at) {
        const unsigned blank = rule.negative ? 0xFF : 0x00;
        const unsigned byte = (n < bytes.size() ? bytes[n] : blank) ^ blank;
        ++n;
        const bool reversed = Reversed(rule, at);
        for (int i = 0; i < dots; ++i) {
            const int x = at.x + i * at.dx;
            const int y = at.y + i * at.dy;
            if (x >= width || y >= height) continue;
            const unsigned level = byte >> ShiftOfDot(i, rule, reversed) & most;
            coverage.Set(x, y, static_cast<std::uint8_t>(level * 255 / most));
        }
    });
    return coverage;
}

Bitmap Layout::readBack(std::span<const std::uint8_t> bytes, int width, int height) const {
    if (rule.bitsPerDot != 1) return readBackCoverage(bytes, width, height).Dots();
    Bitmap bitmap(width, height);
    std::size_t n = 0;
    ForEachByte(rule.direction, width, height, 8, [&](const ByteDots& dots) {
        const std::uint8_t blank = rule.negative ? 0xFF : 0x00;
        std::uint8_t byte =
            static_cast<std::uint8_t>((n < bytes.size() ? bytes[n] : blank) ^ blank);
        ++n;
        if (Reversed(rule, dots)) byte = ReverseBits(byte);
        for (int i = 0; i < 8; ++i) {
            const int x = dots.x + i * dots.dx;
            const int y = dots.y + i * dots.dy;
            if (x < width && y < height)
                bitmap.SetDot(x, y, (byte >> BitOfDot(i, rule.bitOrder)) & 1);
        }
    });
    return bitmap;
}

std::span<const Layout> Layouts() { return Presets(); }

const Layout* FindLayout(std::string_view name) {
    const auto found = std::ranges::find(Presets(), name, &Layout::name);
    return found == Presets().end() ? nullptr : &*found;
}

std::span<const NamedDirection> ByteDirections() {
    static constexpr std::array kDirections{
        NamedDirection{ByteDirection::Rows, "rows", "horizontal bytes row by row"},
        NamedDirection{ByteDirection::Columns, "columns", "vertical bytes column by column"},
        NamedDirection{ByteDirection::Pages, "pages", "vertical bytes in pages of 8 rows"},
        NamedDirection{ByteDirection::Strips, "strips", "horizontal bytes in strips of 8 columns"},
    };
    return kDirections;
}

std::span<const Named<BitOrder>> BitOrders() {
    static constexpr std::array kBitOrders{
        Named<BitOrder>{BitOrder::MsbFirst, "msb"},
        Named<BitOrder>{BitOrder::LsbFirst, "lsb"},
    };
    return kBitOrders;
}

Layout CustomLayout(const LayoutRule& rule) {
    for (const Layout& preset : Presets()) {
        if (preset.rule == rule) return preset;
    }
    std::string label(
        std::ranges::find(ByteDirections(), rule.direction, &NamedDirection::direction)->label);
    const bool vertical =
        rule.direction == ByteDirection::Columns || rule.direction == ByteDirection::Pages;
    label += std::string(", ") + (vertical ? "top" : "leftmost") + " dot in bit " +
             (rule.bitOrder == BitOrder::MsbFirst ? "7" : "0");
    if (rule.firstByteOfRowReversed) label += ", each row's first byte bit-reversed";
    if (rule.bitsPerDot != 1) label += ", " + std::to_string(rule.bitsPerDot) + " bits a dot";
    if (rule.negative) label += ", negative (a lit dot is 0)";
    return {"custom", label, rule};
}

}  // namespace drelvo
