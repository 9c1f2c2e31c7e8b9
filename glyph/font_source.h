#pragma once

#include <memory>
#include <string>

#include "bitmap.h"
#include "character_code.h"

namespace drelvo {

/// What a font gives for one character.
struct FontGlyph {
    Bitmap bitmap;
    /// The font file ends inside the character's cell: the dots it lacks are blank.
    bool cutShort = false;
    /// The glyph reaches past the cell: the dots outside it are left out.
    bool clipped = false;
};

/// Anything that answers "the bitmap of this character": an open font, read as often as
/// wanted. Sources are opened by their own constructors, which report a font that cannot be
/// opened as GlyphError (FontMissing).
class FontSource {
  public:
    virtual ~FontSource() = default;

    /// The glyph of `code`, or GlyphError (OutsideGrid for a character that has no glyph of
    /// its own in this font, ReadFailed when reading fails).
    virtual FontGlyph GlyphOf(const CharCode& code) const = 0;

    /// True for a font that finds its characters by Unicode code point (GlyphOfCodePoint),
    /// and so may have characters that code page 936 lacks.
    virtual bool FindsByCodePoint() const { return false; }

    /// The glyph of the Unicode character `codePoint`, for a font that FindsByCodePoint;
    /// GlyphError (NotInFont) when the font lacks it, or finds nothing by code point.
    virtual FontGlyph GlyphOfCodePoint(char32_t codePoint) const;

    /// Another source of the same font that another thread can read from while this one is
    /// read; nothing for a font that cheaply gives its glyphs on one thread.
    virtual std::unique_ptr<FontSource> Copy() const { return nullptr; }

    /// The native path of the font's file.
    virtual const std::string& Path() const = 0;

    /// What kind of font it is, for a table's header: "HZK grid of 16x16 cells".
    virtual std::string Description() const = 0;

    /// A doubt about the font found when it was opened, for the user to see as a warning
    /// (an HZK file whose length suggests another cell size); empty when there is none.
    const std::string& OpeningWarning() const { return m_openingWarning; }
    void SetOpeningWarning(std::string warning) { m_openingWarning = std::move(warning); }

  private:
    std::string m_openingWarning;
};

/// For a font that FindsByCodePoint: the glyph of the Unicode character that `code` is in
/// code page 936; GlyphError (NotInFont) for a code that is no such character.
FontGlyph GlyphOfCodePage936Character(const FontSource& font, const CharCode& code);

}  // namespace drelvo
