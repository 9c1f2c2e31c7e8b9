/*
 * Builds the C text that goes with a table: a header for glyphs or for pictures, the arrays that
 * spell lines as glyph indices, and the function that searches the codes. The pieces must agree
 * with one another, so shared helpers choose the code type, the index type, the names and the
 * storage words for declaration and definition alike. StorageOfWords turns the style's storage
 * words into what the compiler needs: an include, a pointer qualifier and the calls that read
 * codes. The functions return text or append to it, and write no file themselves.
 */
#include "glyph/output/c_declarations.h"

#include <algorithm>

#include "glyph/output/storage.h"

namespace drelvo {
namespace {

/// NAME in capitals, the prefix of the header's constants and guard.
std::string MacroPrefix(const std::string& name) {
    std::string prefix = name;
    // Only a to z change, whatever the locale; digits and underscores stay, so a C identifier
    // remains one.
    std::ranges::transform(prefix, prefix.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return prefix;
}

// One code above 0xFFFF widens the type for the whole table. C promises at least 16 bits for a
// short and 32 for a long.
std::string CodeType(const GlyphTable& table) {
    return HasLongCodes(table) ? "unsigned long" : "unsigned short";
}

/// "const unsigned char *NAME_find(unsigned short code)"
std::string LookupSignature(const GlyphTable& table, const TableStyle& style) {
    // The pointer takes its qualifier from the storage, not the full storage words, as those may
    // hold words that fit an array but not a returned pointer.
    const Storage storage = StorageOfWords(style.storage);
    const std::string pointer =
        storage.pointer.empty() ? std::string() : std::string(storage.pointer) + " ";
    return pointer + "unsigned char *" + style.name + "_find(" + CodeType(table) + " code)";
}

// The space is added only when there are words, so a declaration without them does not begin with
// a blank.
std::string Words(const TableStyle& style) {
    return style.storage.empty() ? std::string() : style.storage + " ";
}

}  // namespace

std::string CommentText(std::string_view text, bool c) {
    // Mended in place: a table has a comment for every glyph, and most need nothing.
    std::string safe(text);
    for (std::size_t at = 0; at < safe.size(); ++at) {
        // A line break becomes a space because some comments end with their line. "\r\n" turns
        // into two spaces, so the length is kept.
        if (safe[at] == '\n' || safe[at] == '\r') {
            safe[at] = ' ';
        } else if (c && safe[at] == '/' && at > 0 && safe[at - 1] == '*') {
            safe.insert(at++, 1, ' ');
        }
    }
    return safe;
}

std::string StringLine(const GlyphTable& table, const GlyphString& string, TextEncoding encoding) {
    return string.where + ": " + StringText(table, string, encoding);
}

std::string GlyphIndexType(const GlyphTable& table) {
    // The largest index is one less than the count, so 256 glyphs still fit a byte (0 to 255),
    // while 257 need a short. The same holds at 65536.
    if (table.glyphs.size() <= 0x100) return "unsigned char";
    return table.glyphs.size() <= 0x10000 ? "unsigned short" : "unsigned long";
}

std::string StringName(const TableStyle& style, std::size_t string) {
    return style.name + "_str_" + std::to_string(string);
}

// `passOn` is called before each line with what has gathered so far, so a long text can be handed
// on in pieces. The first call includes the heading, and the last array stays in `text` for the
// caller to pass on.
void AppendCStrings(std::string& text, const GlyphTable& table, const TableStyle& style,
                    const std::function<void(std::string& text)>& passOn) {
    constexpr std::size_t kIndicesPerLine = 16;
    text += "/* Each line of the text as the indices of its glyphs in " + style.name +
            ", the line in the comment above it */\n";
    for (std::size_t n = 0; n < table.strings.size(); ++n) {
        passOn(text);
        const GlyphString& string = table.strings[n];
        text += "/* " + CommentText(StringLine(table, string, style.encoding), true) + " */\n";
        if (string.glyphs.empty()) {
            // C has no array of no elements: one that firmware never reads, as its length is 0.
            text += Words(style) + GlyphIndexType(table) + " " + StringName(style, n) +
                    "[1] = {0}; /* no glyph: its length is 0 */\n";
            continue;
        }
        text += Words(style) + GlyphIndexType(table) + " " + StringName(style, n) + "[" +
                std::to_string(string.glyphs.size()) + "] = {";
        for (std::size_t index = 0; index < string.glyphs.size(); ++index) {
            // With 18 indices, new rows start at index 0 and 16. Index 15 gets a comma without a
            // space, so no row ends in a blank, and index 17 gets no comma.
            if (index % kIndicesPerLine == 0) text += "\n    ";
            text += std::to_string(string.glyphs[index]);
            if (index + 1 != string.glyphs.size())
                text += index % kIndicesPerLine == kIndicesPerLine - 1 ? "," : ", ";
        }
        text += "\n};\n";
    }
}

bool HasLongCodes(const GlyphTable& table) {
    return std::ranges::any_of(table.glyphs,
                               [](const TableGlyph& glyph) { return glyph.code.number > 0xFFFF; });
}

std::string CPicturesHeader(const PictureTable& table, const TableStyle& style) {
    const Storage storage = StorageOfWords(style.storage);
    std::string guard;
    for (const char c : style.header) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // The guard comes from the file's name: "pics.h" gives PICS_H. A digit may not begin an
        // identifier, so a leading one is replaced: "2d.h" gives _D_H. Other characters, and each
        // byte of a non-ASCII one, become underscores.
        guard += letter || (c >= '0' && c <= '9' && !guard.empty()) ? c : '_';
    }
    guard = MacroPrefix(guard);
    const std::size_t count = table.pictures.size();
    std::string text = "/* " + std::to_string(count) + (count == 1 ? " picture" : " pictures") +
                       " laid out for " + table.layout->name + ", made by drelvo-cli";
    // A storage that has a call to read codes keeps its data in flash, where a plain read would
    // not reach it, so the header tells the user which call to use.
    if (!storage.readShortCode.empty()) text += ";\n * in flash: read them with pgm_read_byte";
    text += "\n */\n#ifndef " + guard + "\n#define " + guard + "\n";
    if (!storage.include.empty()) text += "\n#include " + std::string(storage.include) + "\n";
    for (const TablePicture& picture : table.pictures) {
        const std::string prefix = MacroPrefix(picture.name);
        // Each picture has its own size, so its byte count is worked out from its own width and
        // height and must match the array the table defines.
        const std::size_t bytes =
            table.layout->byteCount(picture.dots.Width(), picture.dots.Height());
        text += "\n#define " + prefix + "_WIDTH " + std::to_string(picture.dots.Width()) + "\n";
        text += "#define " + prefix + "_HEIGHT " + std::to_string(picture.dots.Height()) + "\n";
        text += "extern " + Words(style) + "unsigned char " + picture.name + "[" +
                std::to_string(bytes) + "];\n";
    }
    return text + "\n#endif\n";
}

std::string CHeader(const GlyphTable& table, const TableStyle& style) {
    const Storage storage = StorageOfWords(style.storage);
    const std::string prefix = MacroPrefix(style.name);
    const std::string count = std::to_string(table.glyphs.size());
    std::string text = "/* " + style.name + ": " + count +
                       (table.glyphs.size() == 1 ? " glyph" : " glyphs") + " of " +
                       std::to_string(table.cell.width) + "x" + std::to_string(table.cell.height) +
                       " dots laid out for " + table.layout->name + ", made by drelvo-cli;\n" +
                       " * " + style.name + "_codes holds the code of each, in the same order.";
    if (!storage.readShortCode.empty()) {
        text += "\n * Both are in flash: read them with pgm_read_byte and " +
                std::string(HasLongCodes(table) ? storage.readLongCode : storage.readShortCode) +
                ".";
    }
    text += "\n */\n";
    // This guard is made from the table's name, not from the file's as in CPicturesHeader.
    text += "#ifndef " + prefix + "_H\n#define " + prefix + "_H\n\n";
    if (!storage.include.empty()) text += "#include " + std::string(storage.include) + "\n\n";
    text += "#define " + prefix + "_COUNT " + count + "\n";
    text += "#define " + prefix + "_WIDTH " + std::to_string(table.cell.width) + "\n";
    text += "#define " + prefix + "_HEIGHT " + std::to_string(table.cell.height) + "\n";
    text += "#define " + prefix + "_BYTES " + std::to_string(table.GlyphBytes()) + "\n\n";
    // Two dimensions make NAME[n] the bytes of glyph n, which is what the lookup function returns.
    text += "extern " + Words(style) + "unsigned char " + style.name + "[" + prefix + "_COUNT][" +
            prefix + "_BYTES];\n";
    text += "extern " + Words(style) + CodeType(table) + " " + style.name + "_codes[" + prefix +
            "_COUNT];\n";
    if (table.widths == GlyphWidths::Proportional) {
        text += "extern " + Words(style) + "unsigned char " + style.name + "_widths[" + prefix +
                "_COUNT];\n";
    }
    if (!table.strings.empty()) {
        text += "\n/* The lines of the text as glyph indices, " + prefix +
                "_STR_N_LENGTH of them each */\n";
        text += "#define " + prefix + "_STRINGS " + std::to_string(table.strings.size()) + "\n";
        for (std::size_t n = 0; n < table.strings.size(); ++n) {
            const std::string length = MacroPrefix(StringName(style, n)) + "_LENGTH";
            const std::size_t glyphs = table.strings[n].glyphs.size();
            text += "#define " + length + " " + std::to_string(glyphs) + "\n";
            // A line without glyphs keeps the length 0 but is declared with one element, to match
            // the placeholder that AppendCStrings defines for it.
            text += "extern " + Words(style) + GlyphIndexType(table) + " " + StringName(style, n) +
                    "[" + (glyphs == 0 ? "1" : length) + "];\n";
        }
    }
    if (style.lookup) {
        text += "\n/* The glyph whose code is `code`, or a null pointer when " + style.name +
                " has none. */\n" + LookupSignature(table, style) + ";\n";
    }
    text += "\n#endif\n";
    return text;
}

// Writes a search over the half-open range from low up to, but not including, high. With codes 10,
// 20 and 30, a search for 30 starts at 20, moves low to 2 and finds it there. A search for 25 then
// meets 30, sets high to 2 and ends with nothing found. In an empty table both ends are 0 and the
// loop does not run.
std::string CLookup(const GlyphTable& table, const TableStyle& style) {
    const Storage storage = StorageOfWords(style.storage);
    const std::string_view read =
        HasLongCodes(table) ? storage.readLongCode : storage.readShortCode;
    // A 16-bit int counts the glyphs of any table but the largest.
    const std::string counter = table.glyphs.size() > 0xFFFF ? "unsigned long" : "unsigned int";
    const std::string codes = style.name + "_codes[middle]";
    std::string text = "/* The glyph whose code is `code`, or a null pointer when " + style.name +
                       " has none:\n * a binary search of " + style.name +
                       "_codes, which is in ascending order. */\n";
    text += LookupSignature(table, style) + "\n{\n";
    text += "    " + counter + " low = 0;\n";
    text += "    " + counter + " high = " + std::to_string(table.glyphs.size()) + ";\n\n";
    text += "    while (low < high) {\n";
    // Adding the two ends first could overflow a 16-bit counter: 40000 and 60000 make 100000,
    // while this form gives 50000 without passing 65535.
    text += "        " + counter + " middle = low + (high - low) / 2;\n";
    // The code is read once into `at` and compared twice, so flash is read once a step. The
    // reading call takes an address, hence the '&' before the element.
    text += "        " + CodeType(table) +
            " at = " + (read.empty() ? codes : std::string(read) + "(&" + codes + ")") + ";\n\n";
    text += "        if (at == code) {\n";
    text += "            return " + style.name + "[middle];\n";
    text += "        }\n";
    text += "        if (at < code) {\n";
    text += "            low = middle + 1;\n";
    text += "        } else {\n";
    // `high` is outside the range, so it becomes `middle` itself; one less would skip a code that
    // has not been compared.
    text += "            high = middle;\n";
    text += "        }\n";
    text += "    }\n";
    text += "    return 0;\n";
    text += "}\n";
    return text;
}

}  // namespace drelvo
