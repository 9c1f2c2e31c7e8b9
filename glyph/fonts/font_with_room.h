#pragma once

#include <memory>
#include <string>

#include "glyph/fonts/font_source.h"

namespace drelvo {

/// A font whose glyphs are drawn with `room` blank dots on every side of their cell: by the
/// font itself where it can draw what reaches past the cell (FontSource::WithRoom), and
/// otherwise each glyph as the font gives it, put in the middle of the larger cell. For formats
/// that keep each glyph's own box, which take every glyph from one cell size.
class FontWithRoom final : public FontSource {
  public:
    /// `room` must keep the cell within Bitmap::kMaxSide dots each way.
    FontWithRoom(std::unique_ptr<FontSource> font, int room);

    bool FindsByCodePoint() const override { return m_font->FindsByCodePoint(); }
    std::unique_ptr<FontSource> Copy() const override;
    /// The font drawing with the room, placed at `offset`, when it can be.
    std::unique_ptr<FontSource> PlacedAt(GlyphOffset offset) const override;
    int KerningOf(char32_t left, char32_t right) const override {
        return m_font->KerningOf(left, right);
    }
    const std::string& Path() const override { return m_font->Path(); }
    std::string Description() const override { return m_font->Description(); }
    /// The font's, its baseline moved down by the room.
    FontLines Lines() const override;

  protected:
    FontGlyph GlyphAtCode(const CharCode& code) const override;
    FontGlyph GlyphOfCodePoint(char32_t codePoint) const override;

  private:
    FontGlyph Padded(FontGlyph glyph) const;

    std::unique_ptr<FontSource> m_font;
    int m_room;
    std::unique_ptr<FontSource> m_roomy;  ///< m_font drawing with the room, when it can
};

/// `font` drawn with `room` dots on every side of its cell; `font` itself for no room.
std::unique_ptr<FontSource> WithRoomAround(std::unique_ptr<FontSource> font, int room);

}  // namespace drelvo
