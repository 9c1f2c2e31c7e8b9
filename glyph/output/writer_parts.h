#pragma once

// What the writers of tables share: their header lines, captions, comment art and the pieces
// a long text is passed on in; and each writer's entry, which stands in a file of its own.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "glyph/fonts/bitmap.h"
#include "glyph/output/glyph_table.h"
#include "glyph/output/writers.h"

namespace drelvo {

/// How many values a line of bytes holds, in one glyph's text and in a table of DB lines.
inline constexpr std::size_t kBytesPerLine = 8;

/// A table's text is passed on in pieces of about this size, so that a table of thousands of
/// glyphs is never held whole.
inline constexpr std::size_t kPieceSize = 64 * 1024;

/// Appends the two lowercase hex digits of `byte`.
void AppendByteDigits(std::string& text, std::uint8_t byte);

/// The lowercase hex digits of `value`, at least `atLeast` of them (0s before): "6e29".
std::string HexDigits(std::uint32_t value, int atLeast = 1);

/// `bitmap` as lines of '#' for a lit dot and '.' for a blank one, each between `before` and
/// `after` and ended by `lineBreak`.
std::string ArtLines(const Bitmap& bitmap, std::string_view before, std::string_view after,
                     std::string_view lineBreak);
/// The same for grey levels, a character a dot from the ramp ".:-=+*%#": '.' for a blank dot,
/// '#' for a wholly covered one, as a bitmap's, and the others rounded up.
std::string ArtLines(const Coverage& levels, std::string_view before, std::string_view after,
                     std::string_view lineBreak);

/// The header lines of a table (font, size, layout, count, codes), without comment marks.
std::vector<std::string> HeaderLines(const GlyphTable& table, const TableStyle& style);

/// The header comment of a font for a graphics library, whose own format settles how the
/// bytes lie and what finds the glyphs: the table's header but for its layout and codes, the
/// cell without its bytes, and a line `format: ...` of `format`; each line " * ", in "/* */".
std::string LibraryFontHeader(const GlyphTable& table, const TableStyle& style,
                              std::string_view format);

/// The line of a font for a graphics library, from the baseline: the font's ascent and
/// descent, widened to the font's cell and to wherever the glyphs' `boxes` (of their covered
/// dots, in the table's cells) reach past them, so that every glyph lies within its line.
struct LibraryLine {
    int above = 0;
    int below = 0;
};
LibraryLine LineOf(const GlyphTable& table, std::span<const DotBox> boxes);
/// The box of the lit dots of each of the table's glyphs: their covered dots in black and
/// white.
std::vector<DotBox> InkBoxesOf(const GlyphTable& table);

/// A glyph of a font that finds its glyphs by Unicode code point.
struct CodePointGlyph {
    char32_t codePoint;
    std::size_t glyph;  ///< in the table
};

/// The glyphs of `table` by code point, ascending, each code point once (its first glyph), as
/// the graphics libraries look them up; characters without a code point are left out.
std::vector<CodePointGlyph> GlyphsByCodePoint(const GlyphTable& table);

/// The levels of `levels` inside `box`, row after row, `bitsPerDot` bits each, the first dot in
/// a byte's top bits, appended to `bits` from a byte of their own. `levels` are read back from a
/// table of that depth: whole levels spread over 0 to 255 (n * 255 / most), whose top bits are
/// the levels themselves.
void AppendPackedBox(const Coverage& levels, const DotBox& box, int bitsPerDot,
                     std::vector<std::uint8_t>& bits);

/// The fewest bits that hold every value from 0 to `most` (at least 1), and every value from
/// `least` to `most` in two's complement: the widths of a font's packed fields.
int UnsignedBits(int most);
int SignedBits(int least, int most);

/// `bytes` as C's hex bytes, sixteen to a line, each line indented by four spaces and every
/// byte followed by a comma.
void AppendByteLines(std::string& text, std::span<const std::uint8_t> bytes);

/// The character and code of a glyph for its comment: "温 0xcec2", or only the code when
/// the character has no form in the output's encoding.
std::string GlyphCaption(const GlyphTable& table, const TableGlyph& glyph, const TableStyle& style);

/// The widths of a proportional table's glyphs, in their order.
std::vector<std::uint32_t> WidthsOf(const GlyphTable& table);

/// `type` after the storage's words: "const unsigned char ".
std::string StorageAndType(const TableStyle& style, std::string_view type);

/// Gives `text` to `sink` and empties it once it holds a piece.
void PassOnWhenFull(std::string& text, const TextSink& sink);

// The writers, in the files named after them.
extern const Writer kCWriter;           // c_writer.cpp
extern const Writer kHexWriter;         // hex_writer.cpp
extern const Writer kBinWriter;         // bin_writer.cpp
extern const Writer kNoneWriter;        // none_writer.cpp
extern const Writer kLvglWriter;        // lvgl_writer.cpp
extern const Writer kLvglBinaryWriter;  // lvgl_writer.cpp
extern const Writer kGfxWriter;         // gfx_writer.cpp
extern const Writer kVlwWriter;         // vlw_writer.cpp
extern const Writer kVlwArrayWriter;    // vlw_writer.cpp
extern const Writer kXbmWriter;         // xbm_writer.cpp
extern const Writer kU8g2Writer;        // u8g2_writer.cpp

}  // namespace drelvo
