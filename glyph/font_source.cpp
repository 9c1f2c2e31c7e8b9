/*
 * Joins two ways to ask for a character, by code page 936 code and by Unicode code point.
 */
#include "font_source.h"

#include "gbk_text.h"
#include "glyph_error.h"

namespace drelvo {

// The fallback for fonts without code points; one whose FindsByCodePoint is true must override it.
FontGlyph FontSource::GlyphOfCodePoint(char32_t codePoint) const {
    throw GlyphError(GlyphError::Cause::NotInFont,
                     "the font finds its characters by code page 936 code, not by code point (" +
                         CodePointName(codePoint) + ")");
}

FontGlyph GlyphOfCodePage936Character(const FontSource& font, const CharCode& code) {
    // Rebuilds the character's text for CodePointOfGbk; a single-byte code must not bring its
    // unused second byte.
    std::string gbk(1, static_cast<char>(code.firstByte));
    if (code.isDoubleByte) gbk += static_cast<char>(code.secondByte);
    const std::optional<char32_t> codePoint = CodePointOfGbk(gbk);
    if (!codePoint) {
        throw GlyphError(GlyphError::Cause::NotInFont,
                         "the code has no Unicode character for the font to give");
    }
    return font.GlyphOfCodePoint(*codePoint);
}

}  // namespace drelvo
