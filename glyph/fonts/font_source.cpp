/*
 * Routes a request for a glyph to one of two virtual lookups, by code page 936 code or by code
 * point, as FindsByCodePoint says. The public GlyphOf overloads convert what the caller has into
 * the key the font uses, and throw GlyphError when there is no such key. A derived font overrides
 * the lookup that matches its answer; the base versions only throw.
 */
#include "glyph/fonts/font_source.h"

#include "base/gbk_text.h"
#include "base/glyph_error.h"

namespace drelvo {

FontGlyph FontSource::GlyphOf(const TextCharacter& character) const {
    if (FindsByCodePoint()) {
        // Code point 0 marks a character without one, so U+0000 itself cannot be asked for.
        if (character.codePoint == 0) {
            throw GlyphError(GlyphError::Cause::NotInFont,
                             "the code stands for no Unicode character for the font to give");
        }
        return GlyphOfCodePoint(character.codePoint);
    }
    if (character.gbk.empty()) {
        throw GlyphError(GlyphError::Cause::NotInCodePage936,
                         "the character has no code in code page 936 (GBK), by which this font "
                         "finds its glyphs");
    }
    return GlyphAtCode(DecodeCharacter(character.gbk).code);
}

FontGlyph FontSource::GlyphOf(const CharCode& code) const {
    if (!FindsByCodePoint()) return GlyphAtCode(code);
    // The code is turned back into its one or two bytes, the form CodePointOfGbk takes.
    std::string gbk(1, static_cast<char>(code.firstByte));
    if (code.isDoubleByte) gbk += static_cast<char>(code.secondByte);
    const std::optional<char32_t> codePoint = CodePointOfGbk(gbk);
    if (!codePoint) {
        throw GlyphError(GlyphError::Cause::NotInFont,
                         "the code has no Unicode character for the font to give");
    }
    return GlyphOfCodePoint(*codePoint);
}

FontGlyph FontSource::GlyphAtCode(const CharCode& code) const {
    throw GlyphError(GlyphError::Cause::NotInFont,
                     "the font finds its characters by code point, not by code page 936 code (" +
                         CodeText(code) + ")");
}

FontGlyph FontSource::GlyphOfCodePoint(char32_t codePoint) const {
    throw GlyphError(GlyphError::Cause::NotInFont,
                     "the font finds its characters by code page 936 code, not by code point (" +
                         CodePointName(codePoint) + ")");
}

}  // namespace drelvo
