#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "glyph/fonts/bitmap.h"
#include "glyph/output/glyph_table.h"
#include "glyph/output/layouts.h"
#include "glyph/text/text_characters.h"

namespace drelvo::testing {

/// 32 bytes 00 01 02 .. 1F: every byte shows where it ends up.
inline std::vector<std::uint8_t> CountingBytes() {
    std::vector<std::uint8_t> bytes(32);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

/// The 16x16 bitmap whose rows are the counting bytes.
inline Bitmap CountingBitmap() { return Bitmap::FromRows(16, 16, CountingBytes()); }

/// A font whose byte n holds n % 251, so every glyph read from it shows where it came from.
inline std::vector<std::uint8_t> CountingFont(std::size_t size) {
    std::vector<std::uint8_t> font(size);
    for (std::size_t n = 0; n < size; ++n) font[n] = static_cast<std::uint8_t>(n % 251);
    return font;
}

/// A whole HZK16 that is blank but for the counting glyph in the cell of 汉 (offset 76000).
inline std::vector<std::uint8_t> HanCountingFont() {
    std::vector<std::uint8_t> font(282752, 0);
    const std::vector<std::uint8_t> glyph = CountingBytes();
    std::ranges::copy(glyph, font.begin() + 76000);
    return font;
}

/// The bytes of `bitmap` in `layout`'s order, as a table lays them out.
inline std::vector<std::uint8_t> LayOut(const Layout& layout, const Bitmap& bitmap) {
    std::vector<std::uint8_t> bytes(layout.byteCount(bitmap.Width(), bitmap.Height()));
    layout.layOut(bitmap, bytes);
    return bytes;
}

/// The characters of `characters` that `selection` keeps, in its order, as a table job takes
/// them: a CharacterFilter, then SortByCode.
inline std::vector<TextCharacter> Select(std::vector<TextCharacter> characters,
                                         Selection selection) {
    CharacterFilter filter(selection);
    std::erase_if(characters,
                  [&](const TextCharacter& character) { return !filter.Keep(character); });
    SortByCode(characters, selection);
    return characters;
}

}  // namespace drelvo::testing
