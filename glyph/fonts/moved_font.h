#pragma once

#include <memory>
#include <string>

#include "glyph/fonts/cell.h"
#include "glyph/fonts/font_source.h"

namespace drelvo {

/// `bitmap` moved by `offset` inside its own size; `clipped` is set when lit dots fall out.
Bitmap MovedBitmap(const Bitmap& bitmap, GlyphOffset offset, bool& clipped);

/// A font whose glyphs stand `offset` away from where `font` puts them in the cell, for a
/// display whose line wants them higher, lower or further in. A font that can places its
/// glyphs there before it cuts them to the cell (FontSource::PlacedAt); the glyphs of any
/// other are moved inside their cell. Dots moved out of the cell are left out and the glyph
/// is said to be clipped.
class MovedFont final : public FontSource {
  public:
    MovedFont(std::unique_ptr<FontSource> font, GlyphOffset offset);

    bool FindsByCodePoint() const override { return m_font->FindsByCodePoint(); }
    std::unique_ptr<FontSource> Copy() const override;
    int KerningOf(char32_t left, char32_t right) const override {
        return m_font->KerningOf(left, right);
    }
    const std::string& Path() const override { return m_font->Path(); }
    /// The font's, and how far its glyphs are moved: "..., moved 1 right and 2 up".
    std::string Description() const override;
    /// The font's, its baseline moved with the glyphs.
    FontLines Lines() const override;

  protected:
    FontGlyph GlyphAtCode(const CharCode& code) const override;
    FontGlyph GlyphOfCodePoint(char32_t codePoint) const override;

  private:
    FontGlyph Moved(FontGlyph glyph) const;

    std::unique_ptr<FontSource> m_font;
    GlyphOffset m_offset;
    std::unique_ptr<FontSource> m_placed;  ///< m_font placed at the offset, when it can be
};

}  // namespace drelvo
