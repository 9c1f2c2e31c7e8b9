#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "glyph/fonts/cell.h"
#include "glyph/fonts/font_face.h"
#include "glyph/fonts/font_source.h"
#include "glyph/fonts/hinting.h"

namespace drelvo {

/// A font that FreeType reads: TrueType and OpenType (a face of a collection), BDF and PCF.
/// Outlines are rendered at the cell's height, hinted as asked, in black and white or, where
/// asked, in grey levels too; bitmap
/// fonts, and outline fonts with a strike of that size, give their hand-made bitmaps. Every glyph
/// stands on one baseline, centred across the cell.
class FreeTypeFont final : public FontSource {
  public:
    /// The font in the file `content`, which the font and its copies keep. GlyphError
    /// (FontDamaged) when FreeType cannot read the file, its message `claim` (what the file
    /// seemed to be) and FreeType's reason; (SizeMissing) for a bitmap font without a strike
    /// `cell.height` dots high, its message listing those it has; (NotInFont) for a face the
    /// file does not have; (ReadFailed) when the file changes while it is read. `cell` must
    /// be 1 to 64 dots each way.
    static std::unique_ptr<FreeTypeFont> Open(std::string nativePath,
                                              std::shared_ptr<const MappedFile> content,
                                              CellSize cell, int face = 0,
                                              const std::string& claim = "the file is a font",
                                              Hinting hinting = Hinting::None,
                                              bool greyLevels = false);
    /// Every face in `content`: its family, style, format and sizes. GlyphError (FontDamaged)
    /// as Open's.
    static std::vector<FontFace> Faces(std::shared_ptr<const MappedFile> content,
                                       const std::string& claim = "the file is a font");
    ~FreeTypeFont() override;
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    bool FindsByCodePoint() const override { return true; }
    /// The glyph of `codePoint`; GlyphError (NotInFont) when the font lacks it.
    FontGlyph GlyphOfCodePoint(char32_t codePoint) const override;

    /// Another face of the same file at the same size, for another thread; the file's bytes
    /// are shared, not read again.
    std::unique_ptr<FontSource> Copy() const override;
    /// The same face with its glyphs rendered `offset` further right and down.
    std::unique_ptr<FontSource> PlacedAt(GlyphOffset offset) const override;
    /// The same face at the same size rendering into cells `room` dots larger on every side.
    std::unique_ptr<FontSource> WithRoom(int room) const override;

    int KerningOf(char32_t left, char32_t right) const override;
    const std::string& Path() const override { return m_path; }
    /// "TrueType, face 0, 16 dots high, auto-hinted": the format as FreeType names it, the
    /// face, the size, and for outlines how they were hinted and whether in grey levels.
    std::string Description() const override;
    /// The font's own ascent, descent and line spacing at the cell's height, and its baseline
    /// where the line is fitted to the cell.
    FontLines Lines() const override { return m_lines; }

  private:
    struct Face;
    FreeTypeFont(std::string nativePath, std::unique_ptr<Face> face, CellSize cell);
    /// The same face opened again, placed and given room as this one is.
    std::unique_ptr<FreeTypeFont> Reopened() const;

    std::string m_path;
    std::unique_ptr<Face> m_face;
    CellSize m_cell;       ///< of the size the font is rendered at: its height
    int m_room = 0;        ///< blank dots the glyphs are drawn with on every side of the cell
    FontLines m_lines;     ///< its baseline: the rows from the top of the cell's room to it
    GlyphOffset m_offset;  ///< how far its glyphs are placed from where it centres them
    Hinting m_hinting = Hinting::None;
    /// Outlines are drawn in grey levels, each glyph's coverage beside its dots.
    bool m_greyLevels = false;
    /// How far below the row `m_lines.baseline` the outlines' baseline runs, in 64ths of a
    /// dot (up where negative): less than half a dot, so that unhinted ideographs stand in
    /// the very middle of the cell.
    long m_baselineShift = 0;
    /// How many dots right of where their advance centres them the glyphs are drawn, so that
    /// the ideographs' ink stands in the middle of the cell.
    int m_inkRight = 0;
};

}  // namespace drelvo
