/*
 * Writes glyphs and pictures as bare bytes, with no header, separator or size between them, so a
 * reader must know the layout beforehand. The functions are reached through kBinWriter, and tables
 * and pictures go out through the sink in pieces.
 */
#include <algorithm>
#include <string>

#include "glyph/output/writer_parts.h"
#include "glyph/pictures/picture_table.h"

namespace drelvo {
namespace {

// The bytes alone, for a font image on SPI flash or an SD card.
std::string RawBytes(std::string_view, std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void RawTable(const GlyphTable& table, const TableStyle&, const TextSink& sink) {
    for (std::size_t start = 0; start < table.bytes.size(); start += kPieceSize) {
        // The last piece is whatever is left, and an empty table calls the sink not at all.
        const std::size_t size = std::min(kPieceSize, table.bytes.size() - start);
        sink(std::string_view(reinterpret_cast<const char*>(table.bytes.data() + start), size));
    }
}

void RawPictures(const PictureTable& table, const TableStyle&, const TextSink& sink) {
    for (const TablePicture& picture : table.pictures) {
        // The bytes live for one turn of the loop, so the sink must be done with its view when it
        // returns.
        const std::vector<std::uint8_t> bytes = PictureBytes(picture, *table.layout);
        sink(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
}

}  // namespace

// Being constinit, it is ready before any dynamic initializer runs. With `text` false,
// UsageProblem refuses --preview for it.
constinit const Writer kBinWriter{
    .name = "bin",
    .label = "the bytes alone, glyph after glyph",
    .write = RawBytes,
    .writeArt = nullptr,
    .writeTable = RawTable,
    .text = false,
    .widths = false,
    .fileKind = "Raw bytes",
    .filePattern = "*.bin",
    .extension = ".bin",
    .writePictures = RawPictures,
};

}  // namespace drelvo
