#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/glyph_error.h"
#include "base/large_blocks.h"
#include "base/named.h"
#include "glyph/fonts/cell.h"
#include "glyph/fonts/font_source.h"
#include "glyph/output/layouts.h"
#include "glyph/text/character_code.h"
#include "glyph/text/text_characters.h"

namespace drelvo {

/// Which codes a table's index gives its glyphs.
enum class IndexCodes {
    Gbk,      ///< the code page 936 code; the Unicode code point of a character it lacks
    Unicode,  ///< the Unicode code point of every character
};

/// Every kind of index codes, as options name them: gbk, unicode.
inline constexpr std::array kIndexCodes{
    Named<IndexCodes>{IndexCodes::Gbk, "gbk"},
    Named<IndexCodes>{IndexCodes::Unicode, "unicode"},
};

/// How wide a table's glyphs are.
enum class GlyphWidths {
    Cell,          ///< every glyph the whole cell, centred in it
    Proportional,  ///< as wide as the font's advance, at the cell's left; the cell for a grid's
};

/// Every kind of widths, as options name them: cell, proportional.
inline constexpr std::array kGlyphWidths{
    Named<GlyphWidths>{GlyphWidths::Cell, "cell"},
    Named<GlyphWidths>{GlyphWidths::Proportional, "proportional"},
};

/// The number a glyph goes by in a table's index.
struct GlyphCode {
    /// A code page 936 code is at most 0xFEFE and a code point 0x10FFFF, so the two take one
    /// word: a table holds one for each of its glyphs.
    std::uint32_t number : 31 = 0;
    /// A Unicode code point rather than a code page 936 code. Of the number's type, so that
    /// Windows' layout of bit fields, which packs only fields of one type, packs them too.
    std::uint32_t isCodePoint : 1 = 0;

    friend bool operator==(const GlyphCode&, const GlyphCode&) = default;
};
static_assert(sizeof(GlyphCode) == 4);

/// "0xcec2" for a code page 936 code, "U+4E02" for a code point.
std::string CodeText(GlyphCode code);

/// The code `character` goes by with `codes`; nothing when it has none of that kind.
std::optional<GlyphCode> CodeOf(const TextCharacter& character, IndexCodes codes);

/// Which of a text's characters become glyphs.
struct Selection {
    bool skipAscii = false;   ///< leave out printable ASCII, for firmware with its own
    bool unique = false;      ///< each character once, where it is first seen
    bool sortByCode = false;  ///< in the order of their codes, so firmware can search them
    IndexCodes codes = IndexCodes::Gbk;  ///< the codes to sort by

    friend bool operator==(const Selection&, const Selection&) = default;
};

/// Which characters a selection keeps, asked one at a time in the order of the texts, so a
/// text read in pieces keeps only those: `--unique` then holds each character once.
class CharacterFilter {
  public:
    explicit CharacterFilter(Selection selection) : m_selection(selection) {}
    /// Whether `character` is kept: not skipped, and not seen before when unique.
    bool Keep(const TextCharacter& character);

  private:
    Selection m_selection;
    std::unordered_set<std::uint64_t> m_seen;  ///< the CharacterBytes::Key() of each
};

/// Orders `characters` by their codes when `selection` sorts. Stable; characters without a
/// code sort first.
void SortByCode(std::vector<TextCharacter>& characters, Selection selection);

/// An allocator that leaves the bytes it makes room for as they are: a table makes room for
/// every glyph at once and writes each glyph's bytes where they go, so nothing is written
/// twice and room no glyph takes is never touched. Room of megabytes comes in large blocks.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n < kLargeBlockBytes / sizeof(T)) return std::allocator<T>::allocate(n);
        if (n > std::allocator_traits<std::allocator<T>>::max_size(*this)) throw std::bad_alloc();
        return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* at, std::size_t n) noexcept {
        if (n < kLargeBlockBytes / sizeof(T)) return std::allocator<T>::deallocate(at, n);
        FreeLargeBlock(at, n * sizeof(T));
    }
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

/// The bytes of a table's glyphs.
using TableBytes = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

/// A glyph of a table: which of its characters, that character's code, and where the glyph
/// stands. A table holds one for each glyph, so it is kept to 16 bytes.
struct TableGlyph {
    std::uint32_t character;  ///< index into GlyphTable::characters
    GlyphCode code;
    bool cutShort : 1 = false;  ///< the font file ends inside its cell; the missing dots are blank
    bool clipped : 1 = false;   ///< the glyph reaches past the cell; the dots outside are left out
    std::uint8_t width = 0;     ///< in dots, from the cell's left: the cell's width but for
                                ///< proportional glyphs
    /// How far the pen moves on after the glyph, in dots: the font's advance; the cell's width
    /// for a font of cells.
    std::uint8_t advance = 0;
    /// The column of the cell where the pen stands on the baseline as the glyph is drawn, as
    /// its bytes hold it (a proportional glyph moved to the left with its pen).
    std::int8_t penX = 0;
    /// Where its lit dots lie in the cell: their box's left, top, width and height in dots;
    /// all 0 for a blank glyph.
    std::uint8_t inkLeft = 0;
    std::uint8_t inkTop = 0;
    std::uint8_t inkWidth = 0;
    std::uint8_t inkHeight = 0;

    DotBox Ink() const { return {inkLeft, inkTop, inkWidth, inkHeight}; }
    /// Where the ink's top left stands from the pen on the baseline of `lines` (the table's),
    /// in dots: right and down, left and up when negative; a glyph standing on the baseline
    /// has OffsetY() = -inkHeight. 0 for a blank glyph.
    int OffsetX() const { return inkWidth == 0 ? 0 : inkLeft - penX; }
    int OffsetY(const FontLines& lines) const {
        return inkWidth == 0 ? 0 : inkTop - lines.baseline;
    }
};
static_assert(sizeof(TableGlyph) == 16);

/// A character that has no glyph, and why.
struct GlyphProblem {
    std::size_t character;          ///< index into GlyphTable::characters
    std::optional<GlyphCode> code;  ///< none when the character has no code of the index's kind
    GlyphError error;
};

/// A line of the texts spelled in glyphs of its table, so firmware shows it without searching
/// the index or converting encodings.
struct GlyphString {
    std::string where;                  ///< its text and line: "menu.txt:3"
    std::vector<std::uint32_t> glyphs;  ///< the index in the table of each character's glyph
    /// The characters of the line that have no glyph (left out with the missing): where they
    /// stand among `glyphs`, and which of the table's characters each is.
    struct LeftOut {
        std::uint32_t before;  ///< the index in `glyphs` of the glyph it stands before
        std::uint32_t character;
    };
    std::vector<LeftOut> leftOut;
};

/// Glyphs of one size in one layout, their bytes one after another.
/// A pair of the table's glyphs that the font kerns: the pen moves `sixteenths` of a dot
/// farther (negative: nearer) from `left` to `right` than their advances say.
struct KerningPair {
    std::uint32_t left;  ///< index into GlyphTable::glyphs
    std::uint32_t right;
    int sixteenths;
};

struct GlyphTable {
    /// The cell each glyph is drawn in, whose bytes GlyphBytes() are: the cell of the font's
    /// size, with `room` on every side.
    CellSize cell;
    /// The blank dots around every side of the font's cell that the glyphs are drawn with, so
    /// that those reaching past it keep their dots: for a format that keeps each glyph's own
    /// box; 0 otherwise.
    int room = 0;
    FontLines lines;  ///< the font's, in the cells of this table: its baseline a row of `cell`
    /// The box of every glyph's covered dots together, in the cells: how far they reach.
    DotBox reach;
    const Layout* layout = nullptr;
    IndexCodes codes = IndexCodes::Gbk;
    GlyphWidths widths = GlyphWidths::Cell;
    std::vector<TextCharacter> characters;  ///< as given, those with glyphs and those without
    std::vector<TableGlyph> glyphs;
    TableBytes bytes;  ///< GlyphBytes() for each glyph, in order
    std::vector<GlyphProblem> problems;
    std::vector<GlyphString> strings;  ///< lines of the texts as glyph indices, when asked for
    std::vector<KerningPair> kerning;  ///< the font's pairs among the glyphs, when asked for

    /// The cell of the font's size, without the room: what the glyphs are fitted to.
    CellSize FontCell() const { return {cell.width - 2 * room, cell.height - 2 * room}; }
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

/// The pairs that `font` kerns among the glyphs of `table` whose characters are of the
/// alphabets that kerning pairs are made for (code points below U+0530: Latin, Greek,
/// Cyrillic, Armenian), by glyph index.
std::vector<KerningPair> KerningPairsOf(const GlyphTable& table, const FontSource& font);

/// The part of `table`'s cells that drawings of its glyphs show: the font's cell, and as far
/// past it as the glyphs reach into the room; the whole cell for a table without room.
DotBox ShownBox(const GlyphTable& table);
/// Glyph `glyph` of `table` read back from its bytes through the table's layout, as wide as
/// the table says it is, in the table's ShownBox: a drawing that can be trusted, widths
/// included.
Bitmap GlyphAsDrawn(const GlyphTable& table, std::size_t glyph);
/// The same as grey levels, for a table of more than one bit a dot.
Coverage LevelsAsDrawn(const GlyphTable& table, std::size_t glyph);
/// Glyph `glyph` of `table` drawn in comment lines by `art`, its grey levels where the table
/// has them.
template <typename Art>
std::string DrawnGlyph(const GlyphTable& table, std::size_t glyph, Art art) {
    if (table.layout->rule.bitsPerDot > 1) return art(LevelsAsDrawn(table, glyph));
    return art(GlyphAsDrawn(table, glyph));
}

/// Looks each character up in `font` (by its code point when the font finds characters so,
/// by its code page 936 code otherwise) and lays its glyph out; the characters the font cannot
/// give, and those without a code of the kind `codes` asks, go to `problems`, in the order of
/// their texts. `font` gives `cell`-sized glyphs; with proportional `widths`, a glyph narrower
/// than the cell is moved to its left and is as wide as the font's advance. A font that fails
/// to read throws GlyphError (ReadFailed).
GlyphTable BuildTable(std::vector<TextCharacter> characters, const FontSource& font, CellSize cell,
                      const Layout& layout, IndexCodes codes = IndexCodes::Gbk,
                      GlyphWidths widths = GlyphWidths::Cell);

/// Each of `lines` (their characters named in `lineCharacters`) as the indices of its
/// characters' glyphs in `table` (the first glyph of a character that has several), each named
/// by `where` of its first character. A character without a glyph (one left out with the
/// missing) is left out of its string, so a line may be spelled by no glyph at all. Each line
/// is let go of once it is spelled, so a long text takes little more memory than its strings.
std::vector<GlyphString> SpellInGlyphs(
    std::vector<TextLine>&& lines, const std::vector<TextCharacter>& lineCharacters,
    const GlyphTable& table, const std::function<std::string(const TextPosition&)>& where);

/// The characters of the line that `string` spells, as its text has them, in `encoding`: those
/// left out of it too.
std::string StringText(const GlyphTable& table, const GlyphString& string, TextEncoding encoding);

}  // namespace drelvo
