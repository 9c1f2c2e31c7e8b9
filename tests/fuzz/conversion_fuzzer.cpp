// Feeds arbitrary text, layout, format, cell size and font bytes (short and empty fonts
// included) through the dialog's one-glyph job. Whatever comes in, it must return a value: a
// failure it names, or a glyph whose bytes and text agree with it. The text is also split as a file
// of many characters and made into a whole table.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/gbk_text.h"
#include "base/glyph_error.h"
#include "glyph/jobs/job.h"
#include "glyph/output/glyph_table.h"
#include "glyph/output/writers.h"
#include "glyph/text/text_characters.h"
#include "tests/fuzz/fuzz_support.h"

using drelvo::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input: layout, writer, cell width and height, text length, text, then the font.
    if (size < 5) return 0;
    const std::span<const std::uint8_t> input(data, size);
    const auto& layouts = drelvo::Layouts();
    // The formats of one glyph: the others write whole fonts, which this job refuses.
    static const std::vector<const drelvo::Writer*> writers = [] {
        std::vector<const drelvo::Writer*> alone;
        for (const drelvo::Writer& writer : drelvo::Writers()) {
            if (writer.glyphAlone) alone.push_back(&writer);
        }
        return alone;
    }();
    const drelvo::Layout& layout = layouts[input[0] % layouts.size()];
    const drelvo::Writer& writer = *writers[input[1] % writers.size()];
    const drelvo::CellSize cell{1 + input[2] % drelvo::Bitmap::kMaxSide,
                                1 + input[3] % drelvo::Bitmap::kMaxSide};
    const std::size_t textLength = std::min<std::size_t>(input[4], size - 5);
    const std::string text(reinterpret_cast<const char*>(data + 5), textLength);
    const std::span<const std::uint8_t> font = input.subspan(5 + textLength);

    const std::string& fontPath = drelvo::fuzz::WriteFontFile(font);
    // The job the dialog's Generate runs: the text as typed, the font an HZK grid as it is.
    drelvo::ConversionJob job;
    job.text = text;
    job.textEncoding = drelvo::TextEncoding::Gbk;
    job.textAsTyped = true;
    job.fontPath = fontPath;
    job.fontAsHzkGrid = true;
    job.cell = cell;
    job.layout = layout;
    job.writer = &writer;
    job.style.encoding = drelvo::TextEncoding::Gbk;
    const drelvo::JobResult result = drelvo::RunOneGlyphJob(job);
    if (!result.succeeded) {
        Check(result.failure && result.glyphText.empty() && result.table.glyphs.empty(),
              "a failure with output");
    } else {
        Check(result.table.glyphs.size() == 1, "no glyph");
        const std::span<const std::uint8_t> bytes = result.table.BytesOf(0);
        Check(!bytes.empty(), "no bytes");
        Check(layout.readBack(bytes, cell.width, cell.height).Width() == cell.width,
              "glyph of another width");
        Check(!writer.text || !writer.bytes ||
                  result.glyphText.starts_with("/*" + result.input + "*/"),
              "comment lost");
        const auto cellEnd =
            static_cast<std::size_t>(drelvo::FontOffset(*result.firstCode, cell) + cell.Bytes());
        Check(result.table.glyphs.front().cutShort == (font.size() < cellEnd),
              "cut short misreported");
    }

    // The text conversions at the edges: they refuse with GlyphError or give text that goes
    // back to where it came from.
    try {
        const std::string gbk = drelvo::GbkFromUtf8(text);
        Check(drelvo::Utf8FromGbk(gbk) == text, "UTF-8 does not come back");
    } catch (const drelvo::GlyphError&) {
    }
    try {
        const std::string utf8 = drelvo::Utf8FromGbk(text);
        Check(drelvo::GbkFromUtf8(utf8) == text, "GBK does not come back");
    } catch (const drelvo::GlyphError&) {
    }
    (void)drelvo::GbkForDisplay(text);

    // The text as a file of many characters, in either encoding, through a whole table.
    for (const auto encoding : {drelvo::TextEncoding::Utf8, drelvo::TextEncoding::Gbk}) {
        std::vector<drelvo::TextCharacter> characters = drelvo::TextCharacters(text, encoding);
        std::size_t at = 0;
        for (const drelvo::TextCharacter& character : characters) {
            at = text.find(character.bytes.View(), at);
            Check(at != std::string::npos, "a character the text does not hold, in order");
            at += character.bytes.size();
            Check(!character.problem || (character.gbk.empty() && character.codePoint == 0),
                  "a character with a problem has no code");
            Check(character.problem || !character.gbk.empty() || character.codePoint != 0,
                  "a character has a code of one kind or the other");
            Check(character.utf8.empty() == (character.codePoint == 0),
                  "a code point exactly when there is a UTF-8 form");
        }
        // Each character once, in the order of their codes, as a table job keeps them.
        const drelvo::Selection selection{.unique = true, .sortByCode = true};
        drelvo::CharacterFilter filter(selection);
        std::erase_if(characters, [&](const drelvo::TextCharacter& character) {
            return !filter.Keep(character);
        });
        drelvo::SortByCode(characters, selection);
        try {
            const drelvo::HzkGridFont whole(fontPath, cell, drelvo::FontReading::WholeGrid);
            const drelvo::GlyphTable table =
                drelvo::BuildTable(std::move(characters), whole, cell, layout);
            Check(table.bytes.size() == table.glyphs.size() * table.GlyphBytes(), "bytes lost");
            for (std::size_t glyph = 0; glyph < table.glyphs.size(); ++glyph) {
                const drelvo::Bitmap back =
                    layout.readBack(table.BytesOf(glyph), cell.width, cell.height);
                std::vector<std::uint8_t> again(table.GlyphBytes());
                layout.layOut(back, again);
                Check(std::ranges::equal(again, table.BytesOf(glyph)), "read back differs");
            }
            writer.writeTable(table, {}, [](std::string_view) {});
        } catch (const drelvo::GlyphError& error) {
            Check(error.cause() == drelvo::GlyphError::Cause::FontMissing, "table failed");
        }
    }
    return 0;
}
