#include "tools/hzk_from_font.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "base/gbk_text.h"
#include "base/glyph_error.h"

namespace drelvo::tools {

std::optional<char32_t> Gb2312CodePoint(std::uint8_t first, std::uint8_t second) {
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

HzkFile HzkFromFont(const FontSource& font, CellSize cell, GridCharacters characters) {
    HzkFile file;
    const auto cellBytes = static_cast<std::size_t>(cell.Bytes());
    file.bytes.assign(static_cast<std::size_t>(kGridSide * kGridSide) * cellBytes, 0);
    for (int first = kGridFirstByte; first <= kGridLastByte; ++first) {
        for (int second = kGridFirstByte; second <= kGridLastByte; ++second) {
            const CharCode code{true, static_cast<std::uint8_t>(first),
                                static_cast<std::uint8_t>(second)};
            // The character as the set maps it, asked of the font as a text would ask.
            TextCharacter character;
            const char bytes[2] = {static_cast<char>(first), static_cast<char>(second)};
            character.gbk = std::string_view(bytes, 2);
            const std::optional<char32_t> codePoint =
                characters == GridCharacters::Gb2312
                    ? Gb2312CodePoint(code.firstByte, code.secondByte)
                    : CodePointOfGbk(character.gbk);
            if (!codePoint) continue;  // no character: the cell stays blank
            character.codePoint = *codePoint;
            try {
                const FontGlyph glyph = font.GlyphOf(character);
                const std::span<const std::uint8_t> rows = glyph.bitmap.Rows();
                std::ranges::copy(rows, file.bytes.begin() + FontOffset(code, cell));
                ++file.filled;
                if (glyph.clipped) ++file.clipped;
            } catch (const GlyphError& error) {
                if (error.cause() != GlyphError::Cause::NotInFont) throw;
                ++file.missing;
            }
        }
    }
    return file;
}

}  // namespace drelvo::tools
