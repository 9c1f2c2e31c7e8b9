/*
 * Builds a complete HZK16 image in memory from a Unifont font. It walks the 94 x 94 grid row by
 * row, turns each cell's two-byte code into a Unicode character, asks the font for that glyph and
 * copies its rows to the cell's place. The overload that takes text only parses it and hands the
 * resulting font to the other.
 */
#include "hzk16_from_unifont.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/gbk_text.h"
#include "base/glyph_error.h"
#include "fonts/unifont_hex.h"

namespace drelvo::tools {

std::optional<char32_t> Gb2312CodePoint(std::uint8_t first, std::uint8_t second) {
    // The first byte goes on top, so 0xA1 and 0xA4 make 0xA1A4 and codes compare in grid order.
    const unsigned code = static_cast<unsigned>(first) << 8 | second;
    // Where GB2312 parts from code page 936 within its grid, as glibc's GB2312 has it: two
    // symbols of another form, and cells that GB2312 leaves empty and code page 936 fills
    // (Roman numerals, vertical punctuation, pinyin letters).
    switch (code) {
        case 0xA1A4:
            return U'\u30FB';  // KATAKANA MIDDLE DOT, where code page 936 has U+00B7
        case 0xA1AA:
            return U'\u2015';  // HORIZONTAL BAR, where code page 936 has U+2014
        default:
            break;
    }
    // Both ends of a range belong to it; a single cell has the same code twice.
    constexpr std::array<std::pair<unsigned, unsigned>, 7> kEmptyInGb2312{{{0xA2A1, 0xA2AA},
                                                                           {0xA6E0, 0xA6EB},
                                                                           {0xA6EE, 0xA6F2},
                                                                           {0xA6F4, 0xA6F5},
                                                                           {0xA8BB, 0xA8BB},
                                                                           {0xA8BD, 0xA8BE},
                                                                           {0xA8C0, 0xA8C0}}};
    for (const auto& [from, to] : kEmptyInGb2312) {
        if (code >= from && code <= to) return std::nullopt;
    }
    const char bytes[2] = {static_cast<char>(first), static_cast<char>(second)};
    return CodePointOfGbk(std::string_view(bytes, 2));
}

std::vector<std::uint8_t> Hzk16FromUnifont(std::string content) {
    return Hzk16FromUnifont(UnifontHexFont("unifont.hex", std::move(content), kHzk16Cell));
}

std::vector<std::uint8_t> Hzk16FromUnifont(const FontSource& unifont) {
    // Starting from zeros is what leaves every skipped cell blank.
    std::vector<std::uint8_t> font(kHzk16Size, 0);
    for (int row = 0; row < kGridSide; ++row) {
        for (int column = 0; column < kGridSide; ++column) {
            const auto codePoint =
                Gb2312CodePoint(static_cast<std::uint8_t>(kGridFirstByte + row),
                                static_cast<std::uint8_t>(kGridFirstByte + column));
            if (!codePoint) continue;
            try {
                TextCharacter character;
                character.codePoint = *codePoint;
                const FontGlyph glyph = unifont.GlyphOf(character);
                const auto cell = static_cast<std::ptrdiff_t>(row * kGridSide + column);
                // Cell 2375 starts at byte 2375 * 32 = 76000. The copy takes as many bytes as the
                // glyph has, so the font must give glyphs of the HZK16 cell size.
                std::ranges::copy(glyph.bitmap.Rows(), font.begin() + cell * kHzk16Cell.Bytes());
            } catch (const GlyphError& error) {
                // A character the font lacks costs only its own cell; any other glyph error ends
                // the whole conversion, and no partial font is returned.
                if (error.cause() != GlyphError::Cause::NotInFont) throw;
            }
        }
    }
    return font;
}

}  // namespace drelvo::tools
