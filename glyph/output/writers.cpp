#include "output/writers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "output/c_declarations.h"
#include "output/storage.h"
#include "output/terminal_art.h"

namespace drelvo {
namespace {

constexpr std::size_t kBytesPerLine = 8;

void AppendByteDigits(std::string& text, std::uint8_t byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
}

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

std::string CArt(const Bitmap& bitmap, std::string_view lineBreak) {
    return ArtLines(bitmap, "/* ", " */", lineBreak);
}

std::string DbArt(const Bitmap& bitmap, std::string_view lineBreak) {
    return ArtLines(bitmap, "; ", "", lineBreak);
}

/// What the codes of a table's glyphs are.
std::string CodesLine(const GlyphTable& table) {
    if (table.codes == IndexCodes::Unicode) return "Unicode code points";
    const auto codePoints = std::ranges::count_if(
        table.glyphs, [](const TableGlyph& glyph) { return glyph.code.isCodePoint; });
    if (codePoints == 0) return "code page 936 (GBK)";
    return "code page 936 (GBK); Unicode code points for the " + std::to_string(codePoints) +
           (codePoints == 1 ? " character" : " characters") + " it lacks";
}

/// The header lines, each to go after `prefix`.
std::vector<std::string> HeaderLines(const GlyphTable& table, const TableStyle& style) {
    const std::string size =
        std::to_string(table.cell.width) + "x" + std::to_string(table.cell.height);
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

/// The character and code of a glyph for its comment: "温 0xcec2", or only the code when
/// the character has no form in the output's encoding.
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

/// The widths of a proportional table's glyphs, in their order.
std::vector<std::uint32_t> WidthsOf(const GlyphTable& table) {
    std::vector<std::uint32_t> widths;
    widths.reserve(table.glyphs.size());
    for (const TableGlyph& glyph : table.glyphs) widths.push_back(glyph.width);
    return widths;
}

std::string StorageAndType(const TableStyle& style, std::string_view type) {
    return style.storage.empty() ? std::string(type) : style.storage + " " + std::string(type);
}

/// A table's text is passed on in pieces of about this size, so that a table of thousands of
/// glyphs is never held whole.
constexpr std::size_t kPieceSize = 64 * 1024;

void PassOnWhenFull(std::string& text, const TextSink& sink) {
    if (text.size() < kPieceSize) return;
    sink(text);
    text.clear();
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
        if (style.preview) text += ArtLines(GlyphAsDrawn(table, glyph), "    /* ", " */", "\n");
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
        if (style.preview) text += DbArt(GlyphAsDrawn(table, glyph), "\n");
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

// The bytes alone, for a font image on SPI flash or an SD card.
std::string RawBytes(std::string_view, std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void RawTable(const GlyphTable& table, const TableStyle&, const TextSink& sink) {
    for (std::size_t start = 0; start < table.bytes.size(); start += kPieceSize) {
        const std::size_t size = std::min(kPieceSize, table.bytes.size() - start);
        sink(std::string_view(reinterpret_cast<const char*>(table.bytes.data() + start), size));
    }
}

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
        art += std::to_string(n) + ": " + (shown.empty() ? "" : std::string(shown) + " ") +
               CodeText(glyph.code) + "\n";
        art += TerminalArt(GlyphAsDrawn(table, n), style.encoding);
        sink(art);
        art.clear();
    }
}

constexpr std::array kWriters{
    Writer{"c", "a C array: unsigned char X[N]={0x..};", CArray, CArt, CTable, true, true, true},
    Writer{"hex", "assembler DB lines: DB 0hh,...", DbLines, DbArt, DbTable, true, true, true},
    Writer{"bin", "the bytes alone, glyph after glyph", RawBytes, nullptr, RawTable, false},
    Writer{"none", "no bytes: the glyphs drawn on the terminal", NoBytes, nullptr, TerminalTable,
           true, false},
};

// The keywords of C (C23, 6.4.1), which no table may be named: those of C99 and C11, and C23's
// new ones, which its compilers take in every mode they build firmware in.
constexpr std::array<std::string_view, 59> kCKeywords{
    "auto",       "break",      "case",           "char",
    "const",      "continue",   "default",        "do",
    "double",     "else",       "enum",           "extern",
    "float",      "for",        "goto",           "if",
    "inline",     "int",        "long",           "register",
    "restrict",   "return",     "short",          "signed",
    "sizeof",     "static",     "struct",         "switch",
    "typedef",    "union",      "unsigned",       "void",
    "volatile",   "while",      "_Alignas",       "_Alignof",
    "_Atomic",    "_Bool",      "_Complex",       "_Generic",
    "_Imaginary", "_Noreturn",  "_Static_assert", "_Thread_local",
    "alignas",    "alignof",    "bool",           "constexpr",
    "false",      "nullptr",    "static_assert",  "thread_local",
    "true",       "typeof",     "typeof_unqual",  "_BitInt",
    "_Decimal32", "_Decimal64", "_Decimal128",
};

}  // namespace

std::span<const Writer> Writers() { return kWriters; }

bool IsTableName(std::string_view name) {
    const auto isLetter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return !name.empty() && isLetter(name[0]) &&
           std::ranges::all_of(name, [&](char c) { return isLetter(c) || isDigit(c); }) &&
           std::ranges::find(kCKeywords, name) == kCKeywords.end();
}

const Writer* FindWriter(std::string_view name) {
    const auto found = std::ranges::find(kWriters, name, &Writer::name);
    return found == kWriters.end() ? nullptr : &*found;
}

}  // namespace drelvo
