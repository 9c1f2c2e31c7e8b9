// A TFT_eSPI smooth font: the .vlw file that Processing's createFont makes and TFT_eSPI's
// loadFont reads, from a file system or, as a C array, from flash. Big-endian 32-bit values: a
// header (the glyph count, version 11, the size, 0, ascent, descent), seven for each glyph (its
// code point, height, width, advance, top and left from the pen on the baseline, 0), then each
// glyph's box of 8-bit alpha, row after row, then the font's name and whether it is smoothed.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/gbk_text.h"
#include "glyph/output/c_declarations.h"
#include "glyph/output/writer_parts.h"

namespace drelvo {
namespace {

void AppendInt32(std::string& bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(bits >> shift & 0xFF);
}

/// The whole .vlw file of `table`.
std::string VlwBytes(const GlyphTable& table, const TableStyle& style) {
    const std::vector<CodePointGlyph> glyphs = GlyphsByCodePoint(table);
    std::vector<Coverage> drawn;
    std::vector<DotBox> boxes;
    drawn.reserve(glyphs.size());
    boxes.reserve(glyphs.size());
    for (const CodePointGlyph& vlw : glyphs) {
        drawn.push_back(table.layout->readBackCoverage(table.BytesOf(vlw.glyph), table.cell.width,
                                                       table.cell.height));
        boxes.push_back(drawn.back().CoveredBox());
    }
    const auto [above, below] = LineOf(table, boxes);
    std::string header;
    for (const std::int32_t value :
         {static_cast<std::int32_t>(glyphs.size()), 11, table.FontCell().height, 0, above, below}) {
        AppendInt32(header, value);
    }
    std::string bitmaps;
    for (std::size_t n = 0; n < glyphs.size(); ++n) {
        const CodePointGlyph& vlw = glyphs[n];
        const TableGlyph& glyph = table.glyphs[vlw.glyph];
        const Coverage& levels = drawn[n];
        const DotBox box = boxes[n];
        const bool blank = box.Empty();
        for (const std::int32_t value :
             {static_cast<std::int32_t>(vlw.codePoint), box.height, box.width,
              static_cast<std::int32_t>(glyph.advance), blank ? 0 : table.lines.baseline - box.top,
              blank ? 0 : box.left - glyph.penX, 0}) {
            AppendInt32(header, value);
        }
        for (int y = box.top; y < box.top + box.height; ++y) {
            for (int x = box.left; x < box.left + box.width; ++x) {
                bitmaps += static_cast<char>(levels.At(x, y));
            }
        }
    }
    // The names, as Processing ends its files: each a length, then the name and a zero; the
    // last byte says whether the glyphs are smoothed.
    const std::string& name = style.name;
    std::string names;
    for (int n = 0; n < 2; ++n) {
        names += static_cast<char>(std::min<std::size_t>(name.size(), 255));
        names += name.substr(0, 255);
        names += '\0';
    }
    names += static_cast<char>(table.layout->rule.bitsPerDot > 1 ? 1 : 0);
    return header + bitmaps + names;
}

void VlwFile(const GlyphTable& table, const TableStyle& style, const TextSink& sink) {
    sink(VlwBytes(table, style));
}

void VlwArray(const GlyphTable& table, const TableStyle& style, const TextSink& sink) {
    const std::string bytes = VlwBytes(table, style);
    std::string text = LibraryFontHeader(
        table, style,
        "a TFT_eSPI smooth font (.vlw) as a C array, for tft.loadFont(" + style.name + ")");
    text += "const uint8_t " + style.name + "[] PROGMEM = {";
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        text += n % 16 == 0 ? "\n    " : " ";
        text += "0x";
        AppendByteDigits(text, static_cast<std::uint8_t>(bytes[n]));
        text += ',';
        PassOnWhenFull(text, sink);
    }
    text += "\n};\n";
    sink(text);
}

std::optional<std::string> VlwTableProblem(const GlyphTable& table, const TableStyle&) {
    const std::vector<CodePointGlyph> glyphs = GlyphsByCodePoint(table);
    if (!glyphs.empty() && glyphs.back().codePoint > 0xFFFF) {
        return "a TFT_eSPI smooth font finds its glyphs by 16-bit code points: " +
               CodePointName(glyphs.back().codePoint) + " is past them; leave it out of the texts";
    }
    return std::nullopt;
}

std::optional<std::string> VlwProblem(const TableRequest& request) {
    if (request.style.storage != "const") {
        return std::string(
            "a TFT_eSPI smooth font is kept as TFT_eSPI reads it (const ... "
            "PROGMEM): --storage is for c");
    }
    if (request.style.preview) {
        return std::string(
            "--preview draws in comments, which --format vlw-c has not: its "
            "font is one array of bytes; --format none shows the glyphs");
    }
    return std::nullopt;
}

}  // namespace

constinit const Writer kVlwWriter{
    .name = "vlw",
    .label = "a TFT_eSPI smooth font: the .vlw file",
    .write = nullptr,
    .writeArt = nullptr,
    .writeTable = VlwFile,
    .text = false,
    .glyphAlone = false,
    .ownBoxes = true,
    .widths = false,
    .fileKind = "TFT_eSPI smooth font",
    .filePattern = "*.vlw",
    .extension = ".vlw",
    .tableProblem = VlwTableProblem,
};

constinit const Writer kVlwArrayWriter{
    .name = "vlw-c",
    .label = "a TFT_eSPI smooth font as a C array, for loading from flash",
    .write = nullptr,
    .writeArt = nullptr,
    .writeTable = VlwArray,
    .text = true,
    .glyphAlone = false,
    .ownBoxes = true,
    .widths = false,
    .fileKind = "C source",
    .filePattern = "*.h;*.c",
    .extension = ".h",
    .problem = VlwProblem,
    .tableProblem = VlwTableProblem,
};

}  // namespace drelvo
