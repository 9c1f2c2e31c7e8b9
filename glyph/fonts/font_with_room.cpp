/*
 * Gives a font a blank margin in one of two ways, settled once in the constructor. If the font can
 * draw with room itself, m_roomy holds that version and answers for glyphs, lines and placing;
 * otherwise m_roomy is null and Padded copies each finished cell into a larger one. Path,
 * description and kerning come from the original font in both cases.
 */
#include "glyph/fonts/font_with_room.h"

namespace drelvo {

// m_roomy is made from m_font, so m_font must stay declared before it.
FontWithRoom::FontWithRoom(std::unique_ptr<FontSource> font, int room)
    : m_font(std::move(font)), m_room(room), m_roomy(m_font->WithRoom(room)) {
    SetOpeningWarning(m_font->OpeningWarning());
}

std::unique_ptr<FontSource> FontWithRoom::Copy() const {
    std::unique_ptr<FontSource> copy = m_font->Copy();
    if (!copy) return nullptr;
    // The constructor asks the copied font for its own roomy version, so the copy does not share
    // m_roomy.
    return std::make_unique<FontWithRoom>(std::move(copy), m_room);
}

std::unique_ptr<FontSource> FontWithRoom::PlacedAt(GlyphOffset offset) const {
    return m_roomy ? m_roomy->PlacedAt(offset) : nullptr;
}

FontLines FontWithRoom::Lines() const {
    if (m_roomy) return m_roomy->Lines();
    FontLines lines = m_font->Lines();
    lines.baseline += m_room;
    return lines;
}

// With a room of 8, a 16x16 cell becomes 32x32 and its dot (0, 0) lands on (8, 8).
FontGlyph FontWithRoom::Padded(FontGlyph glyph) const {
    const Bitmap& cell = glyph.bitmap;
    Bitmap padded(cell.Width() + 2 * m_room, cell.Height() + 2 * m_room);
    for (int y = 0; y < cell.Height(); ++y) {
        for (int x = 0; x < cell.Width(); ++x) {
            if (cell.Dot(x, y)) padded.SetDot(m_room + x, m_room + y, true);
        }
    }
    if (!glyph.coverage.Empty()) {
        Coverage levels(padded.Width(), padded.Height());
        for (int y = 0; y < glyph.coverage.Height(); ++y) {
            for (int x = 0; x < glyph.coverage.Width(); ++x) {
                levels.Set(m_room + x, m_room + y, glyph.coverage.At(x, y));
            }
        }
        glyph.coverage = std::move(levels);
    }
    // A glyph of a font of cells moves the pen on by its cell, not by the larger one.
    if (glyph.advance == 0) glyph.advance = cell.Width();
    // Must follow the last use of `cell`, which refers to this same bitmap: the advance above
    // needs the old width.
    glyph.bitmap = std::move(padded);
    glyph.penX += m_room;
    return glyph;
}

FontGlyph FontWithRoom::GlyphAtCode(const CharCode& code) const {
    if (m_roomy) return m_roomy->GlyphOf(code);
    return Padded(m_font->GlyphOf(code));
}

FontGlyph FontWithRoom::GlyphOfCodePoint(char32_t codePoint) const {
    TextCharacter character;
    character.codePoint = codePoint;
    if (m_roomy) return m_roomy->GlyphOf(character);
    return Padded(m_font->GlyphOf(character));
}

std::unique_ptr<FontSource> WithRoomAround(std::unique_ptr<FontSource> font, int room) {
    // Without room the font is handed back unwrapped, which also keeps its own PlacedAt available.
    if (room == 0) return font;
    return std::make_unique<FontWithRoom>(std::move(font), room);
}

}  // namespace drelvo
