#include <string>
#include <utility>
#include <vector>

#include "glyph/output/c_declarations.h"
#include "glyph/output/picture_parts.h"
#include "glyph/output/writer_parts.h"

namespace drelvo {
namespace {

// DB lines of eight values "0hh," each. A lone "\n" follows the comment, as assemblers have
// always been given it.
std::string DbLines(std::string_view comment, std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(comment.size() + 8 + bytes.size() * 5);
    text.append("/*").append(comment).append("*/\n");
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        if (n % kBytesPerLine == 0) text += "\r\nDB\t";
        text += '0';
        AppendByteDigits(text, bytes[n]);
        text += ',';
    }
    return text;
}

std::string DbArt(const Coverage& levels, std::string_view lineBreak) {
    return ArtLines(levels, "; ", "", lineBreak);
}

/// How an assembler syntax writes a table's parts.
struct AssemblerWords {
    std::string_view byteDirective;  ///< DB
    std::string_view wordDirective;  ///< DW, high byte first
    std::string_view hexBefore;      ///< what stands before a number's hex digits
    std::string_view hexAfter;       ///< and after them
    std::string_view equate;         ///< what stands between a constant's name and value
    std::size_t wordsPerLine;        ///< some classic assemblers take one word a DW
};

AssemblerWords WordsOf(AssemblerSyntax syntax) {
    if (syntax == AssemblerSyntax::Sdas) return {".db", ".dw", "0x", "", " = ", kBytesPerLine};
    // A leading 0 keeps a number that starts with a hex letter from reading as a name.
    return {"DB", "DW", "0", "h", "\tEQU\t", 1};
}

/// `values` as lines of numbers `bytes` wide: DB for one byte, eight to a line; DW for two, and
/// two DWs, the high word first, for four, since the classic assemblers have no wider one.
void AppendAsmNumbers(std::string& text, const std::vector<std::uint32_t>& values, int bytes,
                      const AssemblerWords& words) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    const bool lower = words.hexAfter.empty();
    std::vector<std::pair<std::uint32_t, int>> numbers;  // value and hex digits
    for (const std::uint32_t value : values) {
        if (bytes == 4) {
            numbers.emplace_back(value >> 16, 4);
            numbers.emplace_back(value & 0xFFFF, 4);
        } else {
            numbers.emplace_back(value, bytes * 2);
        }
    }
    const std::size_t perLine = bytes == 1 ? kBytesPerLine : words.wordsPerLine;
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        if (n % perLine == 0) {
            text.append("\t").append(bytes == 1 ? words.byteDirective : words.wordDirective);
            text += '\t';
        } else {
            text += ',';
        }
        text += words.hexBefore;
        for (int digit = numbers[n].second - 1; digit >= 0; --digit) {
            const char hex = kDigits[(numbers[n].first >> (digit * 4)) & 0x0F];
            text += lower && hex >= 'A' ? static_cast<char>(hex - 'A' + 'a') : hex;
        }
        text += words.hexAfter;
        if (n % perLine == perLine - 1 || n + 1 == numbers.size()) text += '\n';
    }
}

/// A label; for sdas8051 also the name SDCC's C gives it (_NAME), so C code can link to it.
std::string AsmLabel(const std::string& name, AssemblerSyntax syntax) {
    return syntax == AssemblerSyntax::Sdas ? name + "::\n_" + name + "::\n" : name + ":\n";
}

// A labelled table (NAME, and NAME_n for each glyph under a comment with its character and
// code), its size as constants, the index NAME_codes and the strings, for the assemblers of
// `style.assembler`.
void DbTable(const GlyphTable& table, const TableStyle& style, const TextSink& sink) {
    const AssemblerSyntax syntax = style.assembler;
    const AssemblerWords words = WordsOf(syntax);
    const std::size_t count = table.glyphs.size();
    std::string text;
    text.reserve(kPieceSize + 1024);
    for (const std::string& line : HeaderLines(table, style)) {
        text += "; " + CommentText(line, false) + "\n";
    }
    if (syntax == AssemblerSyntax::Sdas) {
        text += "\t.module\t" + style.name + "\n\t.area\tCONST\t(CODE)\n";
    }
    text += "\n" + style.name + "_COUNT" + std::string(words.equate) + std::to_string(count) +
            "\n" + style.name + "_BYTES" + std::string(words.equate) +
            std::to_string(table.GlyphBytes()) + "\n\n";
    text += AsmLabel(style.name, syntax);
    std::vector<std::uint32_t> numbers;
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        text += style.name + "_" + std::to_string(glyph) + ":\t; " +
                CommentText(GlyphCaption(table, table.glyphs[glyph], style), false) + "\n";
        if (style.preview) {
            text += DrawnGlyph(table, glyph,
                               [](const auto& drawn) { return ArtLines(drawn, "; ", "", "\n"); });
        }
        const std::span<const std::uint8_t> bytes = table.BytesOf(glyph);
        numbers.assign(bytes.begin(), bytes.end());
        AppendAsmNumbers(text, numbers, 1, words);
        PassOnWhenFull(text, sink);
    }
    const bool wide = HasLongCodes(table);
    text += "\n; The code of each glyph of " + style.name + ", in the same order; " +
            (wide ? "two words each, the high word first" : "high byte first") + "\n";
    text += AsmLabel(style.name + "_codes", syntax);
    numbers.clear();
    for (const TableGlyph& glyph : table.glyphs) numbers.push_back(glyph.code.number);
    AppendAsmNumbers(text, numbers, wide ? 4 : 2, words);
    if (table.widths == GlyphWidths::Proportional) {
        text += "\n; The width of each glyph of " + style.name +
                " in dots, from the left of its cell\n";
        text += AsmLabel(style.name + "_widths", syntax);
        AppendAsmNumbers(text, WidthsOf(table), 1, words);
    }
    if (!table.strings.empty()) {
        const std::string type = GlyphIndexType(table);
        const int indexBytes = type == "unsigned char" ? 1 : type == "unsigned short" ? 2 : 4;
        text += "\n; Each line of the text as the indices of its glyphs in " + style.name + "\n";
        for (std::size_t n = 0; n < table.strings.size(); ++n) {
            const GlyphString& string = table.strings[n];
            const std::string name = StringName(style, n);
            text += "; " + CommentText(StringLine(table, string, style.encoding), false) + "\n";
            text += name + "_LENGTH" + std::string(words.equate) +
                    std::to_string(string.glyphs.size()) + "\n";
            text += AsmLabel(name, syntax);
            AppendAsmNumbers(text, string.glyphs, indexBytes, words);
            PassOnWhenFull(text, sink);
        }
    }
    sink(text);
}

// Each picture labelled NAME, its DB lines under its caption, with NAME_WIDTH and NAME_HEIGHT,
// for the assemblers of `style.assembler`.
void DbPictures(const PictureTable& table, const TableStyle& style, const TextSink& sink) {
    const AssemblerSyntax syntax = style.assembler;
    const AssemblerWords words = WordsOf(syntax);
    std::string text;
    for (const std::string& line : PictureHeaderLines(
             table, std::string(table.layout->name) + ", " + std::string(table.layout->label))) {
        text += "; " + CommentText(line, false) + "\n";
    }
    if (syntax == AssemblerSyntax::Sdas) {
        text += "\t.module\t" + table.pictures.front().name + "\n\t.area\tCONST\t(CODE)\n";
    }
    std::vector<std::uint32_t> numbers;
    for (const TablePicture& picture : table.pictures) {
        const std::vector<std::uint8_t> bytes = PictureBytes(picture, *table.layout);
        const std::string macro = MacroName(picture.name);
        text += "\n; " + picture.name + ": " +
                CommentText(PictureCaption(picture, bytes.size()), false) + "\n";
        text += macro + "_WIDTH" + std::string(words.equate) +
                std::to_string(picture.dots.Width()) + "\n" + macro + "_HEIGHT" +
                std::string(words.equate) + std::to_string(picture.dots.Height()) + "\n";
        text += AsmLabel(picture.name, syntax);
        if (style.preview) {
            text += ArtLines(
                table.layout->readBackCoverage(bytes, picture.dots.Width(), picture.dots.Height()),
                "; ", "", "\n");
        }
        numbers.assign(bytes.begin(), bytes.end());
        AppendAsmNumbers(text, numbers, 1, words);
        PassOnWhenFull(text, sink);
    }
    sink(text);
}

/// The longest table name whose every label sdas8051 tells apart: it keeps 255 characters of a
/// symbol, and NAME_str_N_LENGTH adds up to 22 (N up to ten digits).
constexpr std::size_t kLongestSdasName = 255 - 22;

std::optional<std::string> DbTableProblem(const TableRequest& request) {
    if (request.style.assembler == AssemblerSyntax::Sdas &&
        request.style.name.size() > kLongestSdasName) {
        return "--name: sdas8051 tells labels apart by their first 255 characters, so with "
               "--assembler sdas8051 a name may have " +
               std::to_string(kLongestSdasName) + " at most, not " +
               std::to_string(request.style.name.size());
    }
    return std::nullopt;
}

}  // namespace

constinit const Writer kHexWriter{
    .name = "hex",
    .label = "assembler DB lines: DB 0hh,...",
    .write = DbLines,
    .writeArt = DbArt,
    .writeTable = DbTable,
    .index = true,
    .strings = true,
    .assembler = true,
    .fileKind = "Assembler source",
    .filePattern = "*.asm;*.a51;*.s;*.inc",
    .extension = ".asm",
    .problem = DbTableProblem,
    .writePictures = DbPictures,
};

}  // namespace drelvo
