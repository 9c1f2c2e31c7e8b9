#include "output/c_declarations.h"

#include <algorithm>

#include "output/storage.h"

namespace drelvo {
namespace {

/// NAME in capitals, the prefix of the header's constants and guard.
std::string MacroPrefix(const std::string& name) {
    std::string prefix = name;
    std::ranges::transform(prefix, prefix.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return prefix;
}

std::string CodeType(const GlyphTable& table) {
    return HasLongCodes(table) ? "unsigned long" : "unsigned short";
}

/// "const unsigned char *NAME_find(unsigned short code)"
std::string LookupSignature(const GlyphTable& table, const TableStyle& style) {
    const Storage storage = StorageOfWords(style.storage);
    const std::string pointer =
        storage.pointer.empty() ? std::string() : std::string(storage.pointer) + " ";
    return pointer + "unsigned char *" + style.name + "_find(" + CodeType(table) + " code)";
}

std::string Words(const TableStyle& style) {
    return style.storage.empty() ? std::string() : style.storage + " ";
}

}  // namespace

bool HasLongCodes(const GlyphTable& table) {
    return std::ranges::any_of(table.glyphs,
                               [](const TableGlyph& glyph) { return glyph.code.number > 0xFFFF; });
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
    text += "#ifndef " + prefix + "_H\n#define " + prefix + "_H\n\n";
    if (!storage.include.empty()) text += "#include " + std::string(storage.include) + "\n\n";
    text += "#define " + prefix + "_COUNT " + count + "\n";
    text += "#define " + prefix + "_WIDTH " + std::to_string(table.cell.width) + "\n";
    text += "#define " + prefix + "_HEIGHT " + std::to_string(table.cell.height) + "\n";
    text += "#define " + prefix + "_BYTES " + std::to_string(table.GlyphBytes()) + "\n\n";
    text += "extern " + Words(style) + "unsigned char " + style.name + "[" + prefix + "_COUNT][" +
            prefix + "_BYTES];\n";
    text += "extern " + Words(style) + CodeType(table) + " " + style.name + "_codes[" + prefix +
            "_COUNT];\n";
    if (style.lookup) {
        text += "\n/* The glyph whose code is `code`, or a null pointer when " + style.name +
                " has none. */\n" + LookupSignature(table, style) + ";\n";
    }
    text += "\n#endif\n";
    return text;
}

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
    text += "        " + counter + " middle = low + (high - low) / 2;\n";
    text += "        " + CodeType(table) +
            " at = " + (read.empty() ? codes : std::string(read) + "(&" + codes + ")") + ";\n\n";
    text += "        if (at == code) {\n";
    text += "            return " + style.name + "[middle];\n";
    text += "        }\n";
    text += "        if (at < code) {\n";
    text += "            low = middle + 1;\n";
    text += "        } else {\n";
    text += "            high = middle;\n";
    text += "        }\n";
    text += "    }\n";
    text += "    return 0;\n";
    text += "}\n";
    return text;
}

}  // namespace drelvo
