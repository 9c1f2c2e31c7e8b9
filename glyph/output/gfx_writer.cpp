// An Adafruit GFX font: the GFXfont that the library's setFont takes, as its gfxfont.h
// describes it. Its write() draws one byte a glyph, so the glyphs go by the bytes 0x20 to 0xFF
// in the table's order, and a text is written as the strings below it spell it in those bytes
// (never 0x0A or 0x0D, which write() takes for line breaks). Black and white: each glyph its
// box of lit dots, row after row, the first dot in a byte's top bit.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "glyph/output/c_declarations.h"
#include "glyph/output/writer_parts.h"

namespace drelvo {
namespace {

/// The byte of the first glyph: the glyphs below it are control characters to write().
constexpr int kFirstByte = 0x20;
constexpr std::size_t kMostGlyphs = 0x100 - kFirstByte;
/// A glyph's bitmap offset is 16 bits.
constexpr std::size_t kMostBitmapBytes = 0xFFFF;

/// The lit dots of `bitmap` inside `box`, row after row, the first in the top bit; appended to
/// `bits` from a byte of its own.
void PackBox(const Bitmap& bitmap, const DotBox& box, std::vector<std::uint8_t>& bits) {
    unsigned byte = 0;
    int used = 0;
    for (int y = box.top; y < box.top + box.height; ++y) {
        for (int x = box.left; x < box.left + box.width; ++x) {
            byte = byte << 1 | (bitmap.Dot(x, y) ? 1u : 0u);
            if (++used == 8) {
                bits.push_back(static_cast<std::uint8_t>(byte));
                byte = 0;
                used = 0;
            }
        }
    }
    if (used > 0) bits.push_back(static_cast<std::uint8_t>(byte << (8 - used)));
}

std::string Hex2(unsigned value) {
    std::string text = "0x";
    AppendByteDigits(text, static_cast<std::uint8_t>(value));
    return text;
}

/// The bitmaps a table's glyphs take as a GFX font, and each glyph's box.
struct GfxBitmaps {
    std::vector<std::uint8_t> bits;
    std::vector<std::size_t> starts;
    std::vector<DotBox> boxes;
};

GfxBitmaps BitmapsOf(const GlyphTable& table) {
    GfxBitmaps bitmaps;
    for (std::size_t n = 0; n < table.glyphs.size(); ++n) {
        const Bitmap drawn =
            table.layout->readBack(table.BytesOf(n), table.cell.width, table.cell.height);
        bitmaps.boxes.push_back(drawn.InkBox());
        bitmaps.starts.push_back(bitmaps.bits.size());
        PackBox(drawn, bitmaps.boxes.back(), bitmaps.bits);
    }
    return bitmaps;
}

void GfxFont(const GlyphTable& table, const TableStyle& style, const TextSink& sink) {
    const std::string& name = style.name;
    const unsigned last = kFirstByte + static_cast<unsigned>(table.glyphs.size()) - 1;
    std::string text = LibraryFontHeader(
        table, style,
        "an Adafruit GFX font (GFXfont), its glyphs the bytes " + Hex2(kFirstByte) + " to " +
            Hex2(last) + " in this order; after\n * display.setFont(&" + name +
            "), print a text as the strings " + name + "_str_N below spell it");

    const GfxBitmaps bitmaps = BitmapsOf(table);
    text += "const uint8_t " + name + "_bitmaps[] PROGMEM = {\n";
    for (std::size_t n = 0; n < table.glyphs.size(); ++n) {
        const std::size_t end =
            n + 1 < table.glyphs.size() ? bitmaps.starts[n + 1] : bitmaps.bits.size();
        text += "    /* " + Hex2(kFirstByte + static_cast<unsigned>(n)) + " " +
                CommentText(GlyphCaption(table, table.glyphs[n], style), true) + " */\n";
        if (style.preview) {
            text += ArtLines(GlyphAsDrawn(table, n), "    /* ", " */", "\n");
        }
        for (std::size_t at = bitmaps.starts[n]; at < end; ++at) {
            text += (at - bitmaps.starts[n]) % 16 == 0 ? "    " : " ";
            text += Hex2(bitmaps.bits[at]) + ",";
            if ((at - bitmaps.starts[n]) % 16 == 15 || at + 1 == end) text += '\n';
        }
        PassOnWhenFull(text, sink);
    }
    if (bitmaps.bits.empty()) text += "    0\n";
    text += "};\n\n";

    // GFX's offsets run from the pen on the baseline to the box's top left, down positive.
    const int baseline = table.lines.baseline;
    text +=
        "/* Each glyph: its bitmap's offset, box, advance and offsets from the pen */\n"
        "const GFXglyph " +
        name + "_glyphs[] PROGMEM = {\n";
    for (std::size_t n = 0; n < table.glyphs.size(); ++n) {
        const TableGlyph& glyph = table.glyphs[n];
        const DotBox& box = bitmaps.boxes[n];
        const bool blank = box.Empty();
        text += "    {" + std::to_string(bitmaps.starts[n]) + ", " + std::to_string(box.width) +
                ", " + std::to_string(box.height) + ", " + std::to_string(glyph.advance) + ", " +
                std::to_string(blank ? 0 : box.left - glyph.penX) + ", " +
                std::to_string(blank ? 0 : box.top - baseline) + "}, /* " +
                Hex2(kFirstByte + static_cast<unsigned>(n)) + " */\n";
        PassOnWhenFull(text, sink);
    }
    text += "};\n\n";
    const auto [above, below] = LineOf(table);
    text += "const GFXfont " + name + " PROGMEM = {(uint8_t *)" + name + "_bitmaps, (GFXglyph *)" +
            name + "_glyphs, " + Hex2(kFirstByte) + ", " + Hex2(last) + ", " +
            std::to_string(above + below) + "};\n";

    if (!table.strings.empty()) {
        text += "\n/* Each line of the text in " + name +
                "'s bytes, the line in the comment above it: print(" + name + "_str_0) */\n";
        for (std::size_t n = 0; n < table.strings.size(); ++n) {
            const GlyphString& string = table.strings[n];
            text += "/* " + CommentText(StringLine(table, string, style.encoding), true) + " */\n";
            text += "const char " + StringName(style, n) + "[] = \"";
            for (const std::uint32_t glyph : string.glyphs) {
                // Octal, which a following digit cannot run on into, as it can with \x.
                const unsigned byte = kFirstByte + glyph;
                text += '\\';
                text += static_cast<char>('0' + (byte >> 6));
                text += static_cast<char>('0' + (byte >> 3 & 7));
                text += static_cast<char>('0' + (byte & 7));
            }
            text += "\";\n";
            PassOnWhenFull(text, sink);
        }
    }
    sink(text);
}

std::optional<std::string> GfxProblem(const TableRequest& request) {
    if (request.style.storage != "const") {
        return std::string(
            "--format gfx stores its font as Adafruit GFX reads it (const ... "
            "PROGMEM): --storage is for c");
    }
    return std::nullopt;
}

std::optional<std::string> GfxTableProblem(const GlyphTable& table) {
    if (table.layout->rule.bitsPerDot != 1) {
        return "an Adafruit GFX font is black and white: --format gfx takes --bpp 1";
    }
    if (table.glyphs.size() > kMostGlyphs) {
        std::vector<std::uint32_t> codes;
        for (const TableGlyph& glyph : table.glyphs) codes.push_back(glyph.code.number);
        std::ranges::sort(codes);
        const bool repeated = std::ranges::adjacent_find(codes) != codes.end();
        return "an Adafruit GFX font holds at most " + std::to_string(kMostGlyphs) +
               " glyphs (its write() takes one byte a glyph), and the texts have " +
               std::to_string(table.glyphs.size()) +
               (repeated ? "; add --unique, or make a font of fewer characters"
                         : "; make a font of fewer characters");
    }
    const std::size_t bytes = BitmapsOf(table).bits.size();
    if (bytes > kMostBitmapBytes) {
        return "an Adafruit GFX font's glyphs take at most 65,535 bytes (its offsets are 16 "
               "bits), and these take " +
               std::to_string(bytes) + "; make a font of fewer or smaller characters";
    }
    return std::nullopt;
}

}  // namespace

constinit const Writer kGfxWriter{
    .name = "gfx",
    .label = "an Adafruit GFX font: a GFXfont in C, one byte a glyph",
    .write = nullptr,
    .writeArt = nullptr,
    .writeTable = GfxFont,
    .text = true,
    .glyphAlone = false,
    .strings = true,
    .widths = false,
    .fileKind = "C source",
    .filePattern = "*.h;*.c",
    .extension = ".h",
    .problem = GfxProblem,
    .tableProblem = GfxTableProblem,
};

}  // namespace drelvo
