/*
 * Takes the first character of a GBK text, one or two bytes long by its lead byte, and gives its
 * code, that code in hex, or its length.
 */
#include "glyph/text/character_code.h"

#include <cstdio>

#include "base/gbk_text.h"
#include "base/glyph_error.h"

namespace drelvo {

DecodedCharacter DecodeCharacter(std::string_view text) {
    // Empty text is read as a space, so text[0] exists and the code is 0x20.
    if (text.empty()) text = " ";

    DecodedCharacter decoded;
    CharCode& code = decoded.code;
    code.firstByte = static_cast<std::uint8_t>(text[0]);
    char digits[8];
    if (IsLeadByte(code.firstByte)) {
        if (text.size() < 2) {
            std::snprintf(digits, sizeof digits, "%x", code.firstByte);
            throw GlyphError(GlyphError::Cause::LoneLeadByte,
                             std::string("the text begins with the lead byte 0x") + digits +
                                 " and has no second byte");
        }
        code.isDoubleByte = true;
        code.secondByte = static_cast<std::uint8_t>(text[1]);
    }
    decoded.codeText = CodeText(code);
    return decoded;
}

namespace {

/// `byte` in "%x" form, without leading zeros. Tables ask for thousands of these, more than
/// printf is worth.
void AppendHex(std::string& text, std::uint8_t byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    // A zero high digit is left out: 0x0A gives a, 0xB0 gives b0.
    if (byte >= 0x10) text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
}

}  // namespace

// The two bytes run together after one prefix: 0xB0 and 0xA1 give 0xb0a1.
std::string CodeText(const CharCode& code) {
    std::string text = "0x";
    AppendHex(text, code.firstByte);
    if (code.isDoubleByte) AppendHex(text, code.secondByte);
    return text;
}

std::size_t FirstCharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    // A lead byte that ends the text counts as 1, where DecodeCharacter throws, so the length
    // stays within the text.
    return IsLeadByte(static_cast<std::uint8_t>(text[0])) && text.size() > 1 ? 2 : 1;
}

}  // namespace drelvo
