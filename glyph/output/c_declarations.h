#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "glyph/output/glyph_table.h"
#include "glyph/output/table_style.h"
#include "glyph/pictures/picture_table.h"

namespace drelvo {

/// Whether the codes of `table` need more than 16 bits: its index is then unsigned long.
bool HasLongCodes(const GlyphTable& table);

/// The C header of a table that the c writer writes with `style`: an include guard, the
/// glyphs' count and size as constants (NAME_COUNT, NAME_WIDTH, NAME_HEIGHT, NAME_BYTES),
/// what the storage needs included, and extern declarations of the table, its index and,
/// with `style.lookup`, NAME_find.
std::string CHeader(const GlyphTable& table, const TableStyle& style);

/// The C header of a table of pictures that the c writer writes with `style`: an include guard
/// after the header's file name, each picture's sides (NAME_WIDTH, NAME_HEIGHT), what the
/// storage needs included, and an extern declaration of each.
std::string CPicturesHeader(const PictureTable& table, const TableStyle& style);

/// `text` fit for one comment line: line breaks become spaces and, for C (`c`), "*/" cannot
/// end the comment early.
std::string CommentText(std::string_view text, bool c);

/// A string's line as its comment shows it: "menu.txt:3: 温度" in `encoding`.
std::string StringLine(const GlyphTable& table, const GlyphString& string, TextEncoding encoding);

/// The C type of a string's glyph indices: the narrowest that counts the glyphs of `table`.
std::string GlyphIndexType(const GlyphTable& table);

/// "NAME_str_N", the name of the string of the table's Nth line.
std::string StringName(const TableStyle& style, std::size_t string);

/// Appends to `text` the arrays of `table.strings` in C, each under a comment with its line:
/// NAME_str_N. Between the arrays, `passOn` may take what `text` holds so far.
void AppendCStrings(std::string& text, const GlyphTable& table, const TableStyle& style,
                    const std::function<void(std::string& text)>& passOn);

/// NAME_find(code) in plain C: a binary search of the index, which must be in ascending
/// order, giving the glyph of that code or a null pointer. It reads the index as the storage
/// says (pgm_read_word for AVR's flash).
std::string CLookup(const GlyphTable& table, const TableStyle& style);

}  // namespace drelvo
