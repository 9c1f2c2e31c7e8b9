#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "glyph/output/c_declarations.h"
#include "glyph/output/picture_parts.h"
#include "glyph/output/storage.h"
#include "glyph/output/writer_parts.h"

namespace drelvo {
namespace {

// unsigned char X[N]={ and N values "0xhh", eight to a line, the last followed by "};".
std::string CArray(std::string_view comment, std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(comment.size() + 32 + bytes.size() * 7);
    text.append("/*").append(comment).append("*/unsigned char X[");
    text.append(std::to_string(bytes.size())).append("]={");
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        if (n % kBytesPerLine == 0) text += "\r\n";
        text += "0x";
        AppendByteDigits(text, bytes[n]);
        if (n + 1 != bytes.size()) text += ',';
    }
    text += "};";
    return text;
}

std::string CArt(const Coverage& levels, std::string_view lineBreak) {
    return ArtLines(levels, "/* ", " */", lineBreak);
}

/// ", 0x00" to ", 0xff", six characters each (in eight, so each is copied in one move): a byte
/// as it follows another in a row.
constexpr auto kCommaHexBytes = [] {
    constexpr char kDigits[] = "0123456789abcdef";
    std::array<std::array<char, 8>, 256> hex{};
    for (std::size_t byte = 0; byte < hex.size(); ++byte) {
        hex[byte] = {',', ' ', '0', 'x', kDigits[byte >> 4], kDigits[byte & 0x0F]};
    }
    return hex;
}();

/// "    {0xhh, 0xhh, ...": a glyph's bytes, sixteen to a line. A table holds thousands of these,
/// so lines are put together in a buffer of their own, six characters to a byte, and appended
/// a buffer at a time.
void AppendCRow(std::string& text, std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kBytesPerRowLine = 16;
    // A line's room, and two characters more for the last eight-character move.
    constexpr std::size_t kLineRoom = 7 + kBytesPerRowLine * 6 + 2;
    std::array<char, 64 * kLineRoom> buffer;
    char* out = std::copy_n("    {", 5, buffer.data());
    for (std::size_t line = 0; line < bytes.size(); line += kBytesPerRowLine) {
        if (out + kLineRoom > buffer.data() + buffer.size()) {
            text.append(buffer.data(), out);
            out = buffer.data();
        }
        if (line != 0) out = std::copy_n(",\n     ", 7, out);
        const std::size_t end = std::min(bytes.size(), line + kBytesPerRowLine);
        // The first byte of a line without its ", ".
        out = std::copy_n(kCommaHexBytes[bytes[line]].data() + 2, 4, out);
        if (end - line == kBytesPerRowLine) {
            // A whole line, as most are: fifteen moves the compiler lays out one after another.
#pragma GCC unroll 16
            for (std::size_t n = 1; n < kBytesPerRowLine; ++n) {
                std::memcpy(out + 6 * (n - 1), kCommaHexBytes[bytes[line + n]].data(), 8);
            }
            out += 6 * (kBytesPerRowLine - 1);
            continue;
        }
        for (std::size_t n = line + 1; n < end; ++n) {
            std::memcpy(out, kCommaHexBytes[bytes[n]].data(), 8);
            out += 6;
        }
    }
    text.append(buffer.data(), out);
}

// const unsigned char NAME[N][BYTES] = { {0x..}, ... }; and const unsigned short NAME_codes[N],
// each row under a comment with its character and code.
void CTable(const GlyphTable& table, const TableStyle& style, const TextSink& sink) {
    constexpr std::size_t kCodesPerLine = 8;
    const std::size_t count = table.glyphs.size();
    std::string text;
    text.reserve(kPieceSize + 1024);
    const std::vector<std::string> header = HeaderLines(table, style);
    text += "/* " + CommentText(header[0], true) + "\n";
    for (std::size_t n = 1; n < header.size(); ++n) {
        text += " * " + CommentText(header[n], true) + "\n";
    }
    text += " */\n";
    // The table's own header, which checks the declarations against it, or what the storage
    // needs, so that the table compiles on its own.
    if (!style.header.empty()) {
        text += "#include \"" + style.header + "\"\n\n";
    } else if (const Storage storage = StorageOfWords(style.storage); !storage.include.empty()) {
        text += "#include " + std::string(storage.include) + "\n\n";
    }
    text += StorageAndType(style, "unsigned char ") + style.name + "[" + std::to_string(count) +
            "][" + std::to_string(table.GlyphBytes()) + "] = {\n";
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        text += "    /* ";
        text += std::to_string(glyph);
        text += ": ";
        text += CommentText(GlyphCaption(table, table.glyphs[glyph], style), true);
        text += " */\n";
        if (style.preview) {
            text += DrawnGlyph(table, glyph, [](const auto& drawn) {
                return ArtLines(drawn, "    /* ", " */", "\n");
            });
        }
        AppendCRow(text, table.BytesOf(glyph));
        text += glyph + 1 == count ? "}\n" : "},\n";
        PassOnWhenFull(text, sink);
    }
    text += "};\n\n";
    const auto number = [](const TableGlyph& glyph) { return glyph.code.number; };
    const bool ascending = std::ranges::is_sorted(table.glyphs, {}, number);
    // Code points past U+FFFF need more than 16 bits; unsigned long has at least 32.
    const bool wide = HasLongCodes(table);
    text += "/* The code of each glyph of " + style.name + ", in the same order" +
            (ascending && count > 1 ? ", ascending for a binary search" : "") + " */\n";
    text += StorageAndType(style, wide ? "unsigned long " : "unsigned short ") + style.name +
            "_codes[" + std::to_string(count) + "] = {";
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        text += glyph % kCodesPerLine == 0 ? "\n    " : " ";
        constexpr char kDigits[] = "0123456789abcdef";
        const std::uint32_t code = number(table.glyphs[glyph]);
        text += "0x";
        for (const int shift : {20, 16}) {
            if (wide) text += kDigits[(code >> shift) & 0x0F];
        }
        for (const int shift : {12, 8, 4, 0}) text += kDigits[(code >> shift) & 0x0F];
        if (glyph + 1 != count) text += ',';
        PassOnWhenFull(text, sink);
    }
    text += "\n};\n";
    if (table.widths == GlyphWidths::Proportional) {
        text += "\n/* The width of each glyph of " + style.name +
                " in dots, from the left of its cell */\n";
        text += StorageAndType(style, "unsigned char ") + style.name + "_widths[" +
                std::to_string(count) + "] = {";
        const std::vector<std::uint32_t> widths = WidthsOf(table);
        for (std::size_t glyph = 0; glyph < count; ++glyph) {
            text += glyph % 16 == 0 ? "\n    " : " ";
            text += std::to_string(widths[glyph]);
            if (glyph + 1 != count) text += ',';
        }
        text += "\n};\n";
    }
    if (!table.strings.empty()) {
        text += "\n";
        AppendCStrings(text, table, style,
                       [&](std::string& piece) { PassOnWhenFull(piece, sink); });
    }
    if (style.lookup) text += "\n" + CLookup(table, style);
    sink(text);
}

// Each picture as const unsigned char NAME[BYTES] = { 0x.. }; under its caption, with
// NAME_WIDTH and NAME_HEIGHT.
void CPictures(const PictureTable& table, const TableStyle& style, const TextSink& sink) {
    std::string text = PicturesComment(
        table, std::string(table.layout->name) + ", " + std::string(table.layout->label));
    // The pictures' own header, which declares them and their sides, or what the storage
    // needs, so that the file compiles on its own.
    if (!style.header.empty()) {
        text += "#include \"" + style.header + "\"\n";
    } else if (const Storage storage = StorageOfWords(style.storage); !storage.include.empty()) {
        text += "#include " + std::string(storage.include) + "\n";
    }
    for (const TablePicture& picture : table.pictures) {
        const std::vector<std::uint8_t> bytes = PictureBytes(picture, *table.layout);
        const std::string macro = MacroName(picture.name);
        text += "\n/* " + picture.name + ": " + PictureCaption(picture, bytes.size()) + " */\n";
        if (style.header.empty()) {
            text += "#define " + macro + "_WIDTH " + std::to_string(picture.dots.Width()) + "\n";
            text += "#define " + macro + "_HEIGHT " + std::to_string(picture.dots.Height()) + "\n";
        }
        text += StorageAndType(style, "unsigned char ") + picture.name + "[" +
                std::to_string(bytes.size()) + "] = {\n";
        AppendPictureArrayBody(text, picture, *table.layout, bytes, style.preview);
        PassOnWhenFull(text, sink);
    }
    sink(text);
}

}  // namespace

constinit const Writer kCWriter{
    .name = "c",
    .label = "a C array: unsigned char X[N]={0x..};",
    .write = CArray,
    .writeArt = CArt,
    .writeTable = CTable,
    .index = true,
    .declaresC = true,
    .strings = true,
    .fileKind = "C source",
    .filePattern = "*.c;*.h",
    .extension = ".c",
    .writePictures = CPictures,
};

}  // namespace drelvo
