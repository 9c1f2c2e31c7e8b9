#pragma once

#include <memory>
#include <string>

#include "glyph/fonts/font_source.h"

namespace drelvo {

/// A font whose printable ASCII comes from another font: half-width letters and digits from a
/// font that has them (a .hex file, a bitmap font) beside an HZK grid, whose ASCII cells hold
/// full-width forms. Everything else comes from the first font.
class FontWithAscii final : public FontSource {
  public:
    FontWithAscii(std::unique_ptr<FontSource> font, std::unique_ptr<FontSource> ascii);

    bool FindsByCodePoint() const override { return m_font->FindsByCodePoint(); }
    std::unique_ptr<FontSource> Copy() const override;
    /// Both fonts placed at `offset`, when both can be.
    std::unique_ptr<FontSource> PlacedAt(GlyphOffset offset) const override;
    /// A pair drawn from one of the two fonts as that font kerns it; none across them.
    int KerningOf(char32_t left, char32_t right) const override;
    const std::string& Path() const override { return m_font->Path(); }
    /// The font's, and where its ASCII comes from: "..., ASCII from PATH (...)".
    std::string Description() const override;
    /// The first font's: ASCII glyphs stand in their cells as their own font put them, and
    /// their places are told from the first font's baseline.
    FontLines Lines() const override { return m_font->Lines(); }

  protected:
    FontGlyph GlyphAtCode(const CharCode& code) const override;
    FontGlyph GlyphOfCodePoint(char32_t codePoint) const override;

  private:
    FontGlyph AsciiGlyph(char32_t character) const;

    std::unique_ptr<FontSource> m_font;
    std::unique_ptr<FontSource> m_ascii;
};

}  // namespace drelvo
