#pragma once

#include <cstdint>
#include <numeric>
#include <vector>

#include "glyph_lookup.h"

namespace drelvo::testing {

/// The glyph 00 01 02 .. 1F: every byte shows where it ends up.
inline GlyphBytes CountingGlyph() {
    GlyphBytes glyph;
    std::iota(glyph.begin(), glyph.end(), 0);
    return glyph;
}

/// A font whose byte n holds n % 251, so every glyph read from it shows where it came from.
inline std::vector<std::uint8_t> CountingFont(std::size_t size) {
    std::vector<std::uint8_t> font(size);
    for (std::size_t n = 0; n < size; ++n) font[n] = static_cast<std::uint8_t>(n % 251);
    return font;
}

/// A whole HZK16 that is blank but for the counting glyph in the cell of 汉 (offset 76000).
inline std::vector<std::uint8_t> HanCountingFont() {
    std::vector<std::uint8_t> font(282752, 0);
    const GlyphBytes glyph = CountingGlyph();
    std::copy(glyph.begin(), glyph.end(), font.begin() + 76000);
    return font;
}

}  // namespace drelvo::testing
