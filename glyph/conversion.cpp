/*
 * Runs one character through decoding, font lookup, layout and writing, filling a Conversion on
 * the way. Both Convert functions share the two helpers and differ in whether the font is already
 * open. A GlyphError from decoding, opening or lookup is stored as the failure instead of reaching
 * the caller.
 */
#include "conversion.h"

namespace drelvo {
namespace {

/// The stages before the font: the text and its first character. False when the text cannot
/// be decoded.
bool Decode(std::string text, Conversion& conversion) {
    // Stored before decoding, so the input survives a failure there.
    conversion.input = text.empty() ? std::string(" ") : std::move(text);
    try {
        conversion.character = DecodeCharacter(conversion.input);
        return true;
    } catch (const GlyphError& error) {
        conversion.failure = error;
        return false;
    }
}

/// The stages from the font on.
void LookUpAndWrite(const FontSource& font, const Layout& layout, const Writer& writer,
                    Conversion& conversion) {
    try {
        conversion.glyph = font.GlyphOf(conversion.character.code);
    } catch (const GlyphError& error) {
        conversion.failure = error;
        return;
    }
    layout.layOut(conversion.glyph->bitmap, conversion.bytes);
    conversion.text = writer.write(conversion.input, conversion.bytes);
}

}  // namespace

Conversion Convert(std::string text, const FontSource& font, const Layout& layout,
                   const Writer& writer) {
    Conversion conversion;
    conversion.fontPath = font.Path();
    if (Decode(std::move(text), conversion)) LookUpAndWrite(font, layout, writer, conversion);
    return conversion;
}

Conversion Convert(std::string text, const std::string& fontPath, CellSize cell,
                   const Layout& layout, const Writer& writer) {
    Conversion conversion;
    conversion.fontPath = fontPath;
    // Decoding comes before opening the font, so a bad text is reported as such even when the font
    // is missing too.
    if (!Decode(std::move(text), conversion)) return conversion;
    try {
        // A cell out of range throws std::out_of_range, which the handler below does not catch.
        const HzkGridFont font(fontPath, cell);
        LookUpAndWrite(font, layout, writer, conversion);
    } catch (const GlyphError& error) {
        conversion.failure = error;
    }
    return conversion;
}

}  // namespace drelvo
