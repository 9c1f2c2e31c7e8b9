/*
 * Shifts another font's glyphs by a fixed offset. The constructor asks that font for a version
 * placed at the offset; if there is one, glyph and line requests go to it and its answers are
 * returned unchanged. Otherwise the original font answers, and Moved shifts the dots, coverage and
 * pen afterwards.
 */
#include "glyph/fonts/moved_font.h"

#include <cstdlib>

namespace drelvo {

Bitmap MovedBitmap(const Bitmap& bitmap, GlyphOffset offset, bool& clipped) {
    Bitmap moved(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (!bitmap.Dot(x, y)) continue;
            const int toX = x + offset.x;
            const int toY = y + offset.y;
            if (toX < 0 || toY < 0 || toX >= bitmap.Width() || toY >= bitmap.Height()) {
                // Set but never reset, so a glyph its font had already clipped stays marked.
                clipped = true;
            } else {
                moved.SetDot(toX, toY, true);
            }
        }
    }
    return moved;
}

// By the time m_placed is made, `font` has been moved from, so m_font must stay declared before
// it.
MovedFont::MovedFont(std::unique_ptr<FontSource> font, GlyphOffset offset)
    : m_font(std::move(font)), m_offset(offset), m_placed(m_font->PlacedAt(offset)) {
    SetOpeningWarning(m_font->OpeningWarning());
}

std::unique_ptr<FontSource> MovedFont::Copy() const {
    // Copying m_placed instead would apply the offset twice, as the new MovedFont places its font
    // again.
    std::unique_ptr<FontSource> copy = m_font->Copy();
    if (!copy) return nullptr;
    return std::make_unique<MovedFont>(std::move(copy), m_offset);
}

std::string MovedFont::Description() const {
    std::string moved;
    const auto add = [&](int dots, const char* forward, const char* back) {
        // An unmoved axis adds no words: (0, -2) gives ", moved 2 up".
        if (dots == 0) return;
        moved += (moved.empty() ? "" : " and ") + std::to_string(std::abs(dots)) + " " +
                 (dots > 0 ? forward : back);
    };
    add(m_offset.x, "right", "left");
    add(m_offset.y, "down", "up");
    return m_font->Description() + (moved.empty() ? "" : ", moved " + moved);
}

FontLines MovedFont::Lines() const {
    // The placed font's baseline already counts the offset, as UnifontHexFont's does.
    if (m_placed) return m_placed->Lines();
    FontLines lines = m_font->Lines();
    lines.baseline += m_offset.y;
    return lines;
}

FontGlyph MovedFont::Moved(FontGlyph glyph) const {
    glyph.bitmap = MovedBitmap(glyph.bitmap, m_offset, glyph.clipped);
    glyph.coverage = MovedCoverage(glyph.coverage, m_offset.x, m_offset.y, glyph.clipped);
    glyph.penX += m_offset.x;
    return glyph;
}

FontGlyph MovedFont::GlyphAtCode(const CharCode& code) const {
    if (m_placed) return m_placed->GlyphOf(code);
    return Moved(m_font->GlyphOf(code));
}

FontGlyph MovedFont::GlyphOfCodePoint(char32_t codePoint) const {
    TextCharacter character;
    character.codePoint = codePoint;
    if (m_placed) return m_placed->GlyphOf(character);
    return Moved(m_font->GlyphOf(character));
}

}  // namespace drelvo
