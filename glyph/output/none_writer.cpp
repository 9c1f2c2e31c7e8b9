/*
 * Draws tables as readable text, standing in for output that would otherwise be bytes. The writer
 * entry at the end hands out the functions above it as pointers, one for glyph tables and one for
 * pictures. Both build their text piece by piece and pass it to the caller's sink.
 */
#include <string>

#include "glyph/output/terminal_art.h"
#include "glyph/output/writer_parts.h"
#include "glyph/pictures/picture_table.h"

namespace drelvo {
namespace {

// No bytes: each glyph drawn on the terminal under its number, character and code, to look
// at a table before making it.
std::string NoBytes(std::string_view, std::span<const std::uint8_t>) { return {}; }

void TerminalTable(const GlyphTable& table, const TableStyle& style, const TextSink& sink) {
    std::string art;
    for (std::size_t n = 0; n < table.glyphs.size(); ++n) {
        const TableGlyph& glyph = table.glyphs[n];
        const TextCharacter& character = table.CharacterOf(glyph);
        const std::string_view shown =
            style.encoding == TextEncoding::Utf8 ? character.utf8 : character.gbk;
        // A glyph at index 3 with no text in the chosen encoding starts "3: " followed directly by
        // its code, without a doubled space.
        art += std::to_string(n) + ": " + (shown.empty() ? "" : std::string(shown) + " ") +
               CodeText(glyph.code) + "\n";
        art += DrawnGlyph(table, n,
                          [&](const auto& drawn) { return TerminalArt(drawn, style.encoding); });
        // Handing over each glyph separately keeps the buffer small; without the clear, every
        // later call would repeat the earlier glyphs.
        sink(art);
        art.clear();
    }
}

void TerminalPictures(const PictureTable& table, const TableStyle& style, const TextSink& sink) {
    for (const TablePicture& picture : table.pictures) {
        // The drawing is read back from encoded bytes, so it shows what the layout stores, not the
        // source dots.
        const std::vector<std::uint8_t> bytes = PictureBytes(picture, *table.layout);
        sink(picture.name + ": " + picture.file + ", " + std::to_string(picture.dots.Width()) +
             "x" + std::to_string(picture.dots.Height()) + " dots\n" +
             TerminalArt(
                 table.layout->readBackCoverage(bytes, picture.dots.Width(), picture.dots.Height()),
                 style.encoding));
    }
}

}  // namespace

constinit const Writer kNoneWriter{
    .name = "none",
    .label = "no bytes: the glyphs drawn on the terminal",
    .write = NoBytes,
    .writeArt = nullptr,
    .writeTable = TerminalTable,
    .bytes = false,
    .writePictures = TerminalPictures,
};

}  // namespace drelvo
