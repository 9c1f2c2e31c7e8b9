/*
 * Joins two fonts by sending printable ASCII to the second and everything else to the first. The
 * first font decides whether lookups go by code or by code point, so ASCII requests are rebuilt in
 * a form that either kind of second font can answer. Copying and placing succeed only when both
 * fonts can do it.
 */
#include "glyph/fonts/font_with_ascii.h"

namespace drelvo {
namespace {

// Space (0x20) to tilde (0x7E); control characters and 0x7F go to the first font.
bool IsPrintableAscii(char32_t character) { return character >= 0x20 && character <= 0x7E; }

}  // namespace

FontWithAscii::FontWithAscii(std::unique_ptr<FontSource> font, std::unique_ptr<FontSource> ascii)
    : m_font(std::move(font)), m_ascii(std::move(ascii)) {
    // Read through the member, because the parameter `font` has been moved from and is null by
    // now.
    SetOpeningWarning(m_font->OpeningWarning());
}

std::unique_ptr<FontSource> FontWithAscii::Copy() const {
    std::unique_ptr<FontSource> font = m_font->Copy();
    if (!font) return nullptr;
    std::unique_ptr<FontSource> ascii = m_ascii->Copy();
    // A font that gives no copy is read on one thread only: its copy is a font of its own.
    if (!ascii) return nullptr;
    return std::make_unique<FontWithAscii>(std::move(font), std::move(ascii));
}

std::unique_ptr<FontSource> FontWithAscii::PlacedAt(GlyphOffset offset) const {
    std::unique_ptr<FontSource> font = m_font->PlacedAt(offset);
    // Both must move or neither: placing one font alone would shift only part of the text.
    std::unique_ptr<FontSource> ascii = font ? m_ascii->PlacedAt(offset) : nullptr;
    if (!ascii) return nullptr;
    return std::make_unique<FontWithAscii>(std::move(font), std::move(ascii));
}

std::string FontWithAscii::Description() const {
    return m_font->Description() + ", ASCII from " + m_ascii->Path() + " (" +
           m_ascii->Description() + ")";
}

// Fills in the code point and the bytes alike, so that m_ascii finds the glyph by whichever key it
// uses.
FontGlyph FontWithAscii::AsciiGlyph(char32_t character) const {
    TextCharacter ascii;
    ascii.codePoint = character;
    const char byte = static_cast<char>(character);
    ascii.gbk = CharacterBytes(std::string_view(&byte, 1));
    ascii.utf8 = ascii.gbk;
    ascii.bytes = ascii.gbk;
    try {
        return m_ascii->GlyphOf(ascii);
    } catch (const GlyphError& error) {
        // A font that cannot be read is named as itself, not as the font the rest comes from.
        GlyphError::Facts facts = error.facts();
        // An error that already names a file passes on unchanged; one without a path is thrown
        // again with the same cause and text and the ASCII font's path added.
        if (!facts.path.empty()) throw;
        facts.path = m_ascii->Path();
        throw GlyphError(error.cause(), error.what(), facts);
    }
}

FontGlyph FontWithAscii::GlyphAtCode(const CharCode& code) const {
    if (!code.isDoubleByte && IsPrintableAscii(code.firstByte)) return AsciiGlyph(code.firstByte);
    return m_font->GlyphOf(code);
}

int FontWithAscii::KerningOf(char32_t left, char32_t right) const {
    const bool asciiLeft = IsPrintableAscii(left);
    // Two different fonts hold no pair in common, so "A" beside a non-ASCII character gets 0.
    if (asciiLeft != IsPrintableAscii(right)) return 0;
    return (asciiLeft ? m_ascii : m_font)->KerningOf(left, right);
}

FontGlyph FontWithAscii::GlyphOfCodePoint(char32_t codePoint) const {
    if (IsPrintableAscii(codePoint)) return AsciiGlyph(codePoint);
    // The code point is enough: this lookup is chosen when m_font itself finds glyphs by code
    // point.
    TextCharacter character;
    character.codePoint = codePoint;
    return m_font->GlyphOf(character);
}

}  // namespace drelvo
