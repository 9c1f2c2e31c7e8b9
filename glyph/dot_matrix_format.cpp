/*
 * Prints the glyph's bytes as C or assembler source, building the whole text in one string.
 */
#include "dot_matrix_format.h"

namespace drelvo {
namespace {

// Keeps leading zeros, so each byte takes two digits: 0x0A gives "0a".
void AppendByteDigits(std::string& text, std::uint8_t byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
}

}  // namespace

std::string FormatMatrix(std::string_view input, const GlyphBytes& glyph, int format) {
    std::string text;
    // 194 is what FormatC adds to the input: 25 characters around it, 8 for line breaks, 128 for
    // bytes, 31 commas and 2 to close. FormatHex adds 153.
    text.reserve(input.size() + 194);
    if (format == FormatC) {
        text.append("/*").append(input).append("*/unsigned char X[32]={");
        for (std::size_t n = 0; n < glyph.size(); ++n) {
            if (n % 8 == 0) text += "\r\n";
            text += "0x";
            AppendByteDigits(text, glyph[n]);
            if (n != glyph.size() - 1) text += ',';
        }
        text += "};";
    } else if (format == FormatHex) {
        text.append("/*").append(input).append("*/\n");
        for (std::size_t n = 0; n < glyph.size(); ++n) {
            if (n % 8 == 0) text += "\r\nDB\t";
            text += '0';
            AppendByteDigits(text, glyph[n]);
            text += ',';
        }
    }
    return text;
}

}  // namespace drelvo
