#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "character_code.h"
#include "font_source.h"
#include "glyph_error.h"
#include "hzk_grid.h"
#include "layouts.h"
#include "text_characters.h"

namespace drelvo {

/// Which of a text's characters become glyphs.
struct Selection {
    bool skipAscii = false;   ///< leave out printable ASCII, for firmware with its own
    bool unique = false;      ///< each character once, where it is first seen
    bool sortByCode = false;  ///< in the order of their codes, so firmware can search them
};

/// The code of a character as one number: its byte, or its first byte * 256 + its second.
std::uint32_t CodeNumber(const CharCode& code);

/// The characters of `characters` that `selection` keeps, in its order. Sorting is stable;
/// characters without a code (those with a problem) sort first.
std::vector<TextCharacter> Select(std::vector<TextCharacter> characters, Selection selection);

/// A glyph of a table: which of its characters, and that character's code.
struct TableGlyph {
    std::size_t character;  ///< index into GlyphTable::characters
    CharCode code;
    bool cutShort = false;  ///< the font file ends inside its cell; the missing dots are blank
    bool clipped = false;   ///< the glyph reaches past the cell; the dots outside are left out
};

/// A character that has no glyph, and why.
struct GlyphProblem {
    std::size_t character;         ///< index into GlyphTable::characters
    std::optional<CharCode> code;  ///< none when the text gave no code
    GlyphError error;
};

/// Glyphs of one size in one layout, their bytes one after another.
struct GlyphTable {
    CellSize cell;
    const Layout* layout = nullptr;
    std::vector<TextCharacter> characters;  ///< as given, those with glyphs and those without
    std::vector<TableGlyph> glyphs;
    std::vector<std::uint8_t> bytes;  ///< GlyphBytes() for each glyph, in order
    std::vector<GlyphProblem> problems;

    std::size_t GlyphBytes() const { return glyphs.empty() ? 0 : bytes.size() / glyphs.size(); }
    std::span<const std::uint8_t> BytesOf(std::size_t glyph) const {
        return std::span(bytes).subspan(glyph * GlyphBytes(), GlyphBytes());
    }
    const TextCharacter& CharacterOf(const TableGlyph& glyph) const {
        return characters[glyph.character];
    }
    const TextCharacter& CharacterOf(const GlyphProblem& problem) const {
        return characters[problem.character];
    }
};

/// Looks each character up in `font` and lays its glyph out; the characters the font cannot
/// give go to `problems`, in the order of their texts. `font` gives `cell`-sized glyphs. A
/// font that fails to read throws GlyphError (ReadFailed).
GlyphTable BuildTable(std::vector<TextCharacter> characters, const FontSource& font, CellSize cell,
                      const Layout& layout);

}  // namespace drelvo
