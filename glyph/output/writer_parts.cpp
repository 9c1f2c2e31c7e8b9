/*
 * Renders table data as the text and packed bytes that the format writers assemble into output.
 * Header text starts in HeaderLines, which LibraryFontHeader filters and rewraps as a C comment.
 * For a graphics library's font, InkBoxesOf feeds LineOf, while GlyphsByCodePoint gives the lookup
 * order as indices into the same table. Appending helpers grow a string or vector owned by the
 * caller, and PassOnWhenFull drains such a string between entries.
 */
#include "glyph/output/writer_parts.h"

#include <algorithm>

#include "glyph/output/c_declarations.h"

namespace drelvo {
namespace {

/// What the codes of a table's glyphs are.
std::string CodesLine(const GlyphTable& table) {
    if (table.codes == IndexCodes::Unicode) return "Unicode code points";
    // A GBK table may still hold glyphs coded by code point. With three of them the line ends
    // "Unicode code points for the 3 characters it lacks".
    const auto codePoints = std::ranges::count_if(
        table.glyphs, [](const TableGlyph& glyph) { return glyph.code.isCodePoint; });
    if (codePoints == 0) return "code page 936 (GBK)";
    return "code page 936 (GBK); Unicode code points for the " + std::to_string(codePoints) +
           (codePoints == 1 ? " character" : " characters") + " it lacks";
}

}  // namespace

void AppendByteDigits(std::string& text, std::uint8_t byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
}

std::string ArtLines(const Bitmap& bitmap, std::string_view before, std::string_view after,
                     std::string_view lineBreak) {
    std::string art;
    for (int y = 0; y < bitmap.Height(); ++y) {
        art += before;
        for (int x = 0; x < bitmap.Width(); ++x) art += bitmap.Dot(x, y) ? '#' : '.';
        art.append(after).append(lineBreak);
    }
    return art;
}

std::string ArtLines(const Coverage& levels, std::string_view before, std::string_view after,
                     std::string_view lineBreak) {
    constexpr std::string_view kRamp = ".:-=+*%#";
    std::string art;
    for (int y = 0; y < levels.Height(); ++y) {
        art += before;
        // Rounded up, so that no covered dot looks blank.
        for (int x = 0; x < levels.Width(); ++x) {
            // With the ramp's 8 characters the index is (level * 7 + 254) / 255: level 0 gives 0,
            // level 1 gives 1, level 128 gives 4 ('+') and level 255 gives 7, so the index never
            // leaves the ramp.
            art += kRamp[(levels.At(x, y) * (kRamp.size() - 1) + 254) / 255];
        }
        art.append(after).append(lineBreak);
    }
    return art;
}

std::string LibraryFontHeader(const GlyphTable& table, const TableStyle& style,
                              std::string_view format) {
    std::string text;
    for (const std::string& line : HeaderLines(table, style)) {
        // These prefixes, and " dots," below, must match the spelling in HeaderLines; a label
        // changed there would slip through this filter.
        if (line.starts_with("layout:") || line.starts_with("codes:")) continue;
        // "size:   16x16 dots, 32 bytes a glyph" is cut before " dots," and becomes "size:   16x16
        // dots".
        const std::string shown =
            line.starts_with("size:") ? line.substr(0, line.find(" dots,")) + " dots" : line;
        text += (text.empty() ? "/* " : " * ") + CommentText(shown, true) + "\n";
    }
    return text + " * format: " + std::string(format) + "\n */\n\n";
}

std::vector<CodePointGlyph> GlyphsByCodePoint(const GlyphTable& table) {
    std::vector<CodePointGlyph> glyphs;
    for (std::size_t n = 0; n < table.glyphs.size(); ++n) {
        const char32_t codePoint = table.CharacterOf(table.glyphs[n]).codePoint;
        // Code point 0 marks a character without one. The index is stored before sorting, so it
        // still leads back to the glyph's place in the table.
        if (codePoint != 0) glyphs.push_back({codePoint, n});
    }
    // Stability matters: glyphs 2 and 5 with the same code point stay in that order, so the erase
    // below keeps glyph 2. Sorting also makes duplicates adjacent, which std::unique needs.
    std::ranges::stable_sort(glyphs, {}, &CodePointGlyph::codePoint);
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end(),
                             [](const CodePointGlyph& a, const CodePointGlyph& b) {
                                 return a.codePoint == b.codePoint;
                             }),
                 glyphs.end());
    return glyphs;
}

void AppendPackedBox(const Coverage& levels, const DotBox& box, int bitsPerDot,
                     std::vector<std::uint8_t>& bits) {
    unsigned byte = 0;
    int used = 0;
    for (int y = box.top; y < box.top + box.height; ++y) {
        for (int x = box.left; x < box.left + box.width; ++x) {
            // Keeps the level's top bits: at 4 bits a dot, levels 255 and 136 become 0xF and 0x8,
            // packed as 0xF8.
            byte = byte << bitsPerDot | unsigned{levels.At(x, y)} >> (8 - bitsPerDot);
            used += bitsPerDot;
            // The count must land on exactly 8, so bitsPerDot has to divide 8. Neither counter is
            // reset at a row's end, so rows follow one another without padding.
            if (used == 8) {
                bits.push_back(static_cast<std::uint8_t>(byte));
                byte = 0;
                used = 0;
            }
        }
    }
    // Fills the last byte with zeros from below: three 1-bit dots 1, 0, 1 end as 0xA0. An empty
    // box appends nothing.
    if (used > 0) bits.push_back(static_cast<std::uint8_t>(byte << (8 - used)));
}

LibraryLine LineOf(const GlyphTable& table, std::span<const DotBox> boxes) {
    const int baseline = table.lines.baseline;
    // The baseline is counted from the top of the table's cell, which includes the room, so the
    // room is taken off above and added below. With room 4, font height 16 and baseline 17, the
    // line is at least 13 above and 3 below.
    LibraryLine line{
        std::max(table.lines.ascent, baseline - table.room),
        std::max(table.lines.descent, table.FontCell().height + table.room - baseline)};
    for (const DotBox& box : boxes) {
        // An empty box has no dots to make space for, and its position must not widen the line.
        if (box.Empty()) continue;
        line.above = std::max(line.above, baseline - box.top);
        line.below = std::max(line.below, box.top + box.height - baseline);
    }
    return line;
}

// Box n belongs to glyph n, blank glyphs included, so a CodePointGlyph's index also finds its box.
std::vector<DotBox> InkBoxesOf(const GlyphTable& table) {
    std::vector<DotBox> boxes;
    boxes.reserve(table.glyphs.size());
    for (const TableGlyph& glyph : table.glyphs) boxes.push_back(glyph.Ink());
    return boxes;
}

std::vector<std::string> HeaderLines(const GlyphTable& table, const TableStyle& style) {
    const CellSize cell = table.FontCell();
    const std::string size = std::to_string(cell.width) + "x" + std::to_string(cell.height);
    return {
        "Font subset made by drelvo-cli",
        "font:   " + style.font,
        "size:   " + size + " dots, " + std::to_string(table.GlyphBytes()) + " bytes a glyph",
        "layout: " + std::string(table.layout->name) + ", " + std::string(table.layout->label),
        "count:  " + std::to_string(table.glyphs.size()) +
            (table.glyphs.size() == 1 ? " glyph" : " glyphs"),
        "codes:  " + CodesLine(table),
    };
}

std::string HexDigits(std::uint32_t value, int atLeast) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    // Runs until both the minimum length and the value are used up: 0xa with atLeast 4 gives
    // "000a", and 0 with atLeast 1 gives "0".
    for (int n = 0; n < atLeast || value != 0; ++n, value >>= 4) {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
    }
    return digits;
}

int UnsignedBits(int most) {
    // Starting at 1 gives a field for 0 too; 255 takes 8 bits and 256 takes 9.
    int bits = 1;
    while ((1 << bits) <= most) ++bits;
    return bits;
}

int SignedBits(int least, int most) {
    // Widens until both ends fit: for -3 to 4, three bits reach only -4 to 3, so the answer is 4.
    int bits = 1;
    while (least < -(1 << (bits - 1)) || most > (1 << (bits - 1)) - 1) ++bits;
    return bits;
}

void AppendByteLines(std::string& text, std::span<const std::uint8_t> bytes) {
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        text += n % 16 == 0 ? "    0x" : " 0x";
        AppendByteDigits(text, bytes[n]);
        // The last byte ends its line even when the row is short, so 17 bytes give two lines; an
        // empty span adds nothing.
        text += n % 16 == 15 || n + 1 == bytes.size() ? ",\n" : ",";
    }
}

std::string GlyphCaption(const GlyphTable& table, const TableGlyph& glyph,
                         const TableStyle& style) {
    const TextCharacter& character = table.CharacterOf(glyph);
    const std::string_view shown =
        style.encoding == TextEncoding::Utf8 ? character.utf8 : character.gbk;
    if (shown.empty()) return CodeText(glyph.code);
    std::string caption;
    caption.reserve(shown.size() + 11);
    caption += shown;
    caption += ' ';
    caption += CodeText(glyph.code);
    return caption;
}

std::vector<std::uint32_t> WidthsOf(const GlyphTable& table) {
    std::vector<std::uint32_t> widths;
    widths.reserve(table.glyphs.size());
    for (const TableGlyph& glyph : table.glyphs) widths.push_back(glyph.width);
    return widths;
}

std::string StorageAndType(const TableStyle& style, std::string_view type) {
    return style.storage.empty() ? std::string(type) : style.storage + " " + std::string(type);
}

// Call it between entries, as a piece may run past kPieceSize by whatever was appended last. Text
// below that size stays in the string, so the caller must give the remainder to the sink at the
// end.
void PassOnWhenFull(std::string& text, const TextSink& sink) {
    if (text.size() < kPieceSize) return;
    sink(text);
    text.clear();
}

}  // namespace drelvo
