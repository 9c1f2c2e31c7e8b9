// Opens fonts of every kind from arbitrary bytes: TrueType, OpenType, WOFF, BDF, PCF (gzipped
// too), GNU Unifont .hex files and HZK grids, at any cell size and face. Whatever the bytes,
// opening either gives a font whose glyphs fit its cell or refuses with GlyphError, and a
// table made from it holds what it says.

#include <cstdint>
#include <span>
#include <string>

#include "base/glyph_error.h"
#include "glyph/fonts/open_font.h"
#include "glyph/output/glyph_table.h"
#include "glyph/output/layouts.h"
#include "glyph/text/text_characters.h"
#include "tests/fuzz/fuzz_support.h"

using drelvo::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input: the cell's side, the face and the way of reading, then the font file.
    if (size < 2) return 0;
    const int side = drelvo::kSmallestCellSide +
                     data[0] % (drelvo::kLargestCellSide - drelvo::kSmallestCellSide + 1);
    const drelvo::CellSize cell{side, side};
    const int face = data[1] % 4;
    const auto reading =
        (data[1] & 0x80) != 0 ? drelvo::FontReading::WholeGrid : drelvo::FontReading::CellByCell;
    const std::string& fontPath = drelvo::fuzz::WriteFontFile(std::span(data + 2, size - 2));

    std::unique_ptr<drelvo::FontSource> font;
    try {
        font = drelvo::OpenFont(fontPath, cell, face, reading);
    } catch (const drelvo::GlyphError& error) {
        Check(error.what()[0] != '\0', "a refusal without words");
        return 0;
    }
    Check(!font->Description().empty(), "a font without a description");
    // Characters of every kind: ASCII, GB2312, beyond code page 936, beyond the BMP.
    std::vector<drelvo::TextCharacter> characters =
        drelvo::TextCharacters("A汉字é가😀", drelvo::TextEncoding::Utf8);
    for (const drelvo::TextCharacter& character : characters) {
        try {
            const drelvo::FontGlyph glyph = font->GlyphOf(character);
            Check(glyph.bitmap.Width() == cell.width && glyph.bitmap.Height() == cell.height,
                  "a glyph of another size than its cell");
        } catch (const drelvo::GlyphError&) {
        }
    }
    const drelvo::Layout& layout = drelvo::Layouts()[data[0] % drelvo::Layouts().size()];
    try {
        const drelvo::GlyphTable table =
            drelvo::BuildTable(std::move(characters), *font, cell, layout);
        Check(table.glyphs.size() + table.problems.size() == table.characters.size(),
              "a character neither in the table nor a problem");
        Check(table.bytes.size() == table.glyphs.size() * table.GlyphBytes(), "bytes lost");
    } catch (const drelvo::GlyphError& error) {
        Check(error.cause() == drelvo::GlyphError::Cause::ReadFailed, "a table failed");
    }
    return 0;
}
