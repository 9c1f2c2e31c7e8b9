#include "scan_mode.h"

namespace drelvo {
namespace {

bool DotAt(const GlyphBytes& glyph, int column, int row) {
    return (glyph[2 * row + column / 8] >> (7 - column % 8)) & 1;
}

// KS0108 display memory: two pages of eight rows; byte 16p + x holds column x of page p, with
// the page's top row in bit 0 and its bottom row in bit 7.
GlyphBytes Ks0108Pages(const GlyphBytes& glyph) {
    GlyphBytes pages{};
    for (int page = 0; page < 2; ++page) {
        for (int column = 0; column < 16; ++column) {
            for (int bit = 0; bit < 8; ++bit) {
                if (DotAt(glyph, column, 8 * page + bit)) pages[16 * page + column] |= 1 << bit;
            }
        }
    }
    return pages;
}

std::uint8_t ReverseBits(std::uint8_t byte) {
    std::uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (byte & (1 << bit)) reversed |= 0x80 >> bit;
    }
    return reversed;
}

}  // namespace

bool Rearrange(GlyphBytes& glyph, int mode) {
    switch (mode) {
        case ScanKs0108:
            glyph = Ks0108Pages(glyph);
            return true;
        case ScanDiasCorrected:
            // Only the left half of each row; the right half keeps its leftmost dot in bit 7.
            for (std::size_t row = 0; row < 16; ++row) glyph[2 * row] = ReverseBits(glyph[2 * row]);
            return true;
        case ScanDias:
            return true;
        default:
            return false;
    }
}

}  // namespace drelvo
