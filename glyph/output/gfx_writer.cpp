// An Adafruit GFX font: the GFXfont that the library's setFont takes, as its gfxfont.h
// describes it. Its write() draws one byte a glyph, so the glyphs go by the bytes 0x20 to 0xFF
// in the table's order, and a text is written as the strings below it spell it in those bytes
// (never 0x0A or 0x0D, which write() takes for line breaks). More glyphs than a byte names, or
// than 16-bit offsets reach, are several fonts, and the lines are runs of one font each.
// Black and white: each glyph its box of lit dots, row after row, the first dot in a byte's
// top bit.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "glyph/output/c_declarations.h"
#include "glyph/output/picture_parts.h"
#include "glyph/output/writer_parts.h"

namespace drelvo {
namespace {

/// The byte of the first glyph: the glyphs below it are control characters to write().
constexpr int kFirstByte = 0x20;
constexpr std::size_t kMostGlyphs = 0x100 - kFirstByte;
/// A glyph's bitmap offset is 16 bits.
constexpr std::size_t kMostBitmapBytes = 0xFFFF;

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
        const Coverage drawn =
            table.layout->readBackCoverage(table.BytesOf(n), table.cell.width, table.cell.height);
        bitmaps.boxes.push_back(drawn.CoveredBox());
        bitmaps.starts.push_back(bitmaps.bits.size());
        AppendPackedBox(drawn, bitmaps.boxes.back(), 1, bitmaps.bits);
    }
    return bitmaps;
}

/// A run of the table's glyphs that makes one GFXfont: no more than its byte can name and its
/// offsets reach.
struct GfxPart {
    std::size_t first;  ///< the table's index of its first glyph
    std::size_t end;
};

std::vector<GfxPart> PartsOf(const GfxBitmaps& bitmaps, std::size_t glyphs) {
    std::vector<GfxPart> parts;
    std::size_t first = 0;
    for (std::size_t n = 0; n < glyphs; ++n) {
        const std::size_t end = n + 1 < glyphs ? bitmaps.starts[n + 1] : bitmaps.bits.size();
        if (n - first == kMostGlyphs || end - bitmaps.starts[first] > kMostBitmapBytes) {
            parts.push_back({first, n});
            first = n;
        }
    }
    parts.push_back({first, glyphs});
    return parts;
}

/// A byte as C's octal escape, which a following digit cannot run on into, as it can with \x.
std::string OctalEscape(unsigned byte) {
    return {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + (byte >> 3 & 7)),
            static_cast<char>('0' + (byte & 7))};
}

void GfxFont(const GlyphTable& table, const TableStyle& style, const TextSink& sink) {
    const std::string& name = style.name;
    const GfxBitmaps bitmaps = BitmapsOf(table);
    const std::vector<GfxPart> parts = PartsOf(bitmaps, table.glyphs.size());
    const bool split = parts.size() > 1;
    const auto fontName = [&](std::size_t part) {
        return split ? name + "_" + std::to_string(part) : name;
    };
    std::string text = LibraryFontHeader(
        table, style,
        split ? "Adafruit GFX fonts (GFXfont), " + std::to_string(parts.size()) + " of them, " +
                    name + "_0 to " + fontName(parts.size() - 1) +
                    ", each with its glyphs the bytes from " + Hex2(kFirstByte) +
                    " in this order; print a\n * text as the runs " + name +
                    "_str_N below spell it, with " + name + "_print(display, " + name + "_str_0)"
              : "an Adafruit GFX font (GFXfont), its glyphs the bytes " + Hex2(kFirstByte) +
                    " to " + Hex2(kFirstByte + static_cast<unsigned>(table.glyphs.size()) - 1) +
                    " in this order; after\n * display.setFont(&" + name +
                    "), print a text as the strings " + name + "_str_N below spell it");

    // GFX's offsets run from the pen on the baseline to the box's top left, down positive.
    const int baseline = table.lines.baseline;
    const auto [above, below] = LineOf(table, bitmaps.boxes);
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const auto [first, end] = parts[part];
        const std::size_t base = bitmaps.starts[first];
        const std::string font = fontName(part);
        text += "const uint8_t " + font + "_bitmaps[] PROGMEM = {\n";
        for (std::size_t n = first; n < end; ++n) {
            const std::size_t stop =
                n + 1 < table.glyphs.size() ? bitmaps.starts[n + 1] : bitmaps.bits.size();
            text += "    /* " + Hex2(kFirstByte + static_cast<unsigned>(n - first)) + " " +
                    CommentText(GlyphCaption(table, table.glyphs[n], style), true) + " */\n";
            if (style.preview) {
                text += ArtLines(GlyphAsDrawn(table, n), "    /* ", " */", "\n");
            }
            AppendByteLines(
                text, std::span(bitmaps.bits).subspan(bitmaps.starts[n], stop - bitmaps.starts[n]));
            PassOnWhenFull(text, sink);
        }
        const std::size_t partEnd =
            end < table.glyphs.size() ? bitmaps.starts[end] : bitmaps.bits.size();
        if (partEnd == base) text += "    0\n";  // C has no array of nothing
        text += "};\n\n";
        text +=
            "/* Each glyph: its bitmap's offset, box, advance and offsets from the pen */\n"
            "const GFXglyph " +
            font + "_glyphs[] PROGMEM = {\n";
        for (std::size_t n = first; n < end; ++n) {
            const TableGlyph& glyph = table.glyphs[n];
            const DotBox& box = bitmaps.boxes[n];
            const bool blank = box.Empty();
            text += "    {" + std::to_string(bitmaps.starts[n] - base) + ", " +
                    std::to_string(box.width) + ", " + std::to_string(box.height) + ", " +
                    std::to_string(glyph.advance) + ", " +
                    std::to_string(blank ? 0 : box.left - glyph.penX) + ", " +
                    std::to_string(blank ? 0 : box.top - baseline) + "}, /* " +
                    Hex2(kFirstByte + static_cast<unsigned>(n - first)) + " */\n";
            PassOnWhenFull(text, sink);
        }
        text += "};\n\n";
        text += "const GFXfont " + font + " PROGMEM = {(uint8_t *)" + font +
                "_bitmaps, (GFXglyph *)" + font + "_glyphs, " + Hex2(kFirstByte) + ", " +
                Hex2(kFirstByte + static_cast<unsigned>(end - first) - 1) + ", " +
                std::to_string(above + below) + "};\n\n";
    }

    if (!table.strings.empty() && !split) {
        text += "/* Each line of the text in " + name +
                "'s bytes, the line in the comment above it: print(" + name + "_str_0) */\n";
        for (std::size_t n = 0; n < table.strings.size(); ++n) {
            const GlyphString& string = table.strings[n];
            text += "/* " + CommentText(StringLine(table, string, style.encoding), true) + " */\n";
            text += "const char " + StringName(style, n) + "[] = \"";
            for (const std::uint32_t glyph : string.glyphs) text += OctalEscape(kFirstByte + glyph);
            text += "\";\n";
            PassOnWhenFull(text, sink);
        }
    } else if (!table.strings.empty()) {
        // A line's glyphs may lie in several fonts: it is given in runs of one font each.
        text +=
            "/* A run of a line: its text in the bytes of one font */\n"
            "typedef struct {\n    const GFXfont *font;\n    const char *text;\n} " +
            name +
            "_run;\n\n"
            "/* Each line of the text in runs, the line in the comment above it; the last run "
            "has no font */\n";
        for (std::size_t n = 0; n < table.strings.size(); ++n) {
            const GlyphString& string = table.strings[n];
            text += "/* " + CommentText(StringLine(table, string, style.encoding), true) + " */\n";
            text += "const " + name + "_run " + StringName(style, n) + "[] = {";
            std::size_t current = parts.size();
            for (const std::uint32_t glyph : string.glyphs) {
                std::size_t part = 0;
                while (glyph >= parts[part].end) ++part;
                if (part != current) {
                    text += (current == parts.size() ? "{&" : "\"}, {&") + fontName(part) + ", \"";
                    current = part;
                }
                text += OctalEscape(kFirstByte + glyph - static_cast<unsigned>(parts[part].first));
            }
            text += current == parts.size() ? "{0, 0}};\n" : "\"}, {0, 0}};\n";
            PassOnWhenFull(text, sink);
        }
        text +=
            "\n#ifdef __cplusplus\n/* Prints a line given in runs, each in its own font */\n"
            "static inline void " +
            name + "_print(Adafruit_GFX &display, const " + name +
            "_run *run) {\n"
            "    for (; run->font != 0; ++run) {\n"
            "        display.setFont(run->font);\n"
            "        display.print(run->text);\n"
            "    }\n}\n#endif\n";
    }
    sink(text);
}

/// The order of Adafruit GFX's drawBitmap: rows of bytes, each row from the left in whole
/// bytes, the first dot in bit 7.
const Layout& DrawBitmapLayout() {
    static const Layout layout{"gfx",
                               "drawBitmap's rows, the first dot in bit 7",
                               {ByteDirection::Rows, BitOrder::MsbFirst, false, false, 1}};
    return layout;
}

// Each picture as the bytes that drawBitmap draws, in PROGMEM as the library reads them, with
// NAME_WIDTH and NAME_HEIGHT.
void GfxPictures(const PictureTable& table, const TableStyle& style, const TextSink& sink) {
    std::string text = PicturesComment(
        table, "Adafruit GFX's drawBitmap: rows of bytes, the first dot in bit 7",
        "draw one with display.drawBitmap(x, y, NAME, NAME_WIDTH, NAME_HEIGHT, color)");
    for (const TablePicture& picture : table.pictures) {
        const std::vector<std::uint8_t> bytes = PictureBytes(picture, DrawBitmapLayout());
        const std::string macro = MacroName(picture.name);
        text += "\n/* " + picture.name + ": " + PictureCaption(picture, bytes.size()) + " */\n";
        text += "#define " + macro + "_WIDTH " + std::to_string(picture.dots.Width()) + "\n";
        text += "#define " + macro + "_HEIGHT " + std::to_string(picture.dots.Height()) + "\n";
        text += "const uint8_t " + picture.name + "[] PROGMEM = {\n";
        AppendPictureArrayBody(text, picture, DrawBitmapLayout(), bytes, style.preview);
        PassOnWhenFull(text, sink);
    }
    sink(text);
}

std::optional<std::string> GfxProblem(const TableRequest& request) {
    if (request.style.storage != "const") {
        return std::string(
            "--format gfx stores its font as Adafruit GFX reads it (const ... "
            "PROGMEM): --storage is for c");
    }
    if (request.bitsPerDot != 1) {
        return std::string("an Adafruit GFX font is black and white: --format gfx takes --bpp 1");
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
    .ownBoxes = true,
    .strings = true,
    .widths = false,
    .fileKind = "C source",
    .filePattern = "*.h;*.c",
    .extension = ".h",
    .problem = GfxProblem,
    .writePictures = GfxPictures,
    .picturesInOwnOrder = true,
};

}  // namespace drelvo
