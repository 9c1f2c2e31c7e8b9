#pragma once

#include <string>

#include "output/glyph_table.h"
#include "output/writers.h"

namespace drelvo {

/// Whether the codes of `table` need more than 16 bits: its index is then unsigned long.
bool HasLongCodes(const GlyphTable& table);

/// The C header of a table that the c writer writes with `style`: an include guard, the
/// glyphs' count and size as constants (NAME_COUNT, NAME_WIDTH, NAME_HEIGHT, NAME_BYTES),
/// what the storage needs included, and extern declarations of the table, its index and,
/// with `style.lookup`, NAME_find.
std::string CHeader(const GlyphTable& table, const TableStyle& style);

/// NAME_find(code) in plain C: a binary search of the index, which must be in ascending
/// order, giving the glyph of that code or a null pointer. It reads the index as the storage
/// says (pgm_read_word for AVR's flash).
std::string CLookup(const GlyphTable& table, const TableStyle& style);

}  // namespace drelvo
