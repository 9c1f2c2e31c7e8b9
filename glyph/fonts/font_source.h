#pragma once

#include <memory>
#include <string>

#include "glyph/fonts/bitmap.h"
#include "glyph/fonts/cell.h"
#include "glyph/fonts/coverage.h"
#include "glyph/text/character_code.h"
#include "glyph/text/text_characters.h"

namespace drelvo {

/// Where a font's lines run, in dots, the same for every glyph of the font at its size.
struct FontLines {
    int ascent = 0;      ///< from the baseline up to the top of the font's line
    int descent = 0;     ///< from the baseline down to the foot of its line
    int lineHeight = 0;  ///< from one line's baseline to the next line's
    int baseline = 0;    ///< the row of the cell the baseline runs along, counted from the top

    friend bool operator==(const FontLines&, const FontLines&) = default;
};

/// What a font gives for one character.
struct FontGlyph {
    /// Its dots; with `coverage`, those it covers at least half.
    Bitmap bitmap;
    /// The font file ends inside the character's cell: the dots it lacks are blank.
    bool cutShort = false;
    /// The glyph reaches past the cell: the dots outside it are left out.
    bool clipped = false;
    /// How far the font moves on after the glyph, in dots, the glyph centred across the cell
    /// by it; 0 for a font of cells (an HZK grid), whose glyphs take the whole cell.
    int advance = 0;
    /// The column of the cell where the pen stands as the glyph is drawn, on the baseline: the
    /// glyph's origin, from which the font's own offsets of its dots count.
    int penX = 0;
    /// How many rows above the font's baseline the glyph stands (below it when negative): 0
    /// but for a glyph moved into the cell, where its ink fits the cell but not on that line.
    int raised = 0;
    /// How much of each dot it covers, for a job of more than one bit a dot from a font that
    /// renders grey levels; none otherwise, and a layout of more bits takes the bitmap's dots
    /// as wholly covered or not at all.
    Coverage coverage{};
};

/// Anything that answers "the bitmap of this character": an open font, read as often as
/// wanted. Sources are opened by their own constructors, which report a font that cannot be
/// opened as GlyphError (FontMissing).
class FontSource {
  public:
    virtual ~FontSource() = default;

    /// The glyph of `character` as its text gave it, found by its code page 936 bytes or by its
    /// code point, whichever this font finds its glyphs by: every caller asks the same way.
    /// GlyphError: OutsideGrid for a character without a cell of its own in a grid,
    /// NotInCodePage936 for one a grid has no code for, NotInFont for one a font with
    /// characters of its own lacks, ReadFailed when reading fails.
    FontGlyph GlyphOf(const TextCharacter& character) const;

    /// The glyph of the character at the code page 936 `code`: a cell of the GB2312 grid.
    FontGlyph GlyphOf(const CharCode& code) const;

    /// True for a font that finds its characters by Unicode code point, and so may have
    /// characters that code page 936 lacks.
    virtual bool FindsByCodePoint() const { return false; }

    /// Another source of the same font that another thread can read from while this one is
    /// read; nothing for a font that cheaply gives its glyphs on one thread.
    virtual std::unique_ptr<FontSource> Copy() const { return nullptr; }

    /// The same font with every glyph placed `offset` away from where this one puts it, and
    /// only then cut to the cell, so that dots the move brings into the cell are kept; its
    /// baseline and pen move with the glyphs. Nothing for a font whose glyphs are its cells
    /// (an HZK grid), which has nothing outside them to bring in.
    virtual std::unique_ptr<FontSource> PlacedAt(GlyphOffset offset) const {
        (void)offset;
        return nullptr;
    }

    /// The same font drawing its glyphs in cells `room` dots larger on every side at the same
    /// size, so that dots reaching past the cell are kept; its baseline and pen move down and
    /// right by the room. Nothing for a font whose glyphs are its cells, which has nothing
    /// outside them (FontWithRoom puts those in the middle of the larger cell). The cell and its
    /// room must be at most Bitmap::kMaxSide dots each way.
    virtual std::unique_ptr<FontSource> WithRoom(int room) const {
        (void)room;
        return nullptr;
    }

    /// How much farther (negative: nearer) the font moves the pen from `left` to `right` drawn
    /// one after the other than their advances say, in sixteenths of a dot: its kerning pairs.
    /// 0 for a pair it does not kern, and for a font without pairs.
    virtual int KerningOf(char32_t left, char32_t right) const {
        (void)left, (void)right;
        return 0;
    }

    /// The native path of the font's file.
    virtual const std::string& Path() const = 0;

    /// What kind of font it is, for a table's header: "HZK grid of 16x16 cells".
    virtual std::string Description() const = 0;

    /// Where the font's lines run in the cells it gives.
    virtual FontLines Lines() const = 0;

    /// A doubt about the font found when it was opened, for the user to see as a warning
    /// (an HZK file whose length suggests another cell size); empty when there is none.
    const std::string& OpeningWarning() const { return m_openingWarning; }
    void SetOpeningWarning(std::string warning) { m_openingWarning = std::move(warning); }

  protected:
    /// For a font that finds its glyphs by code page 936 code: the glyph at `code`.
    virtual FontGlyph GlyphAtCode(const CharCode& code) const;
    /// For a font that FindsByCodePoint: the glyph of `codePoint`; GlyphError (NotInFont) when
    /// the font lacks it.
    virtual FontGlyph GlyphOfCodePoint(char32_t codePoint) const;

  private:
    std::string m_openingWarning;
};

}  // namespace drelvo
