/*
 * Takes the first character off a code page 936 text, one byte or two as its first byte decides,
 * and spells its code in hexadecimal. A lone lead byte makes DecodeCharacter throw, but
 * FirstCharacterLength counts it as 1.
 */
#include "character_code.h"

#include <cstdio>

#include "gbk_text.h"
#include "glyph_error.h"

namespace drelvo {

DecodedCharacter DecodeCharacter(std::string_view text) {
    // Makes text[0] exist: an empty text decodes as 0x20.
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

std::string CodeText(const CharCode& code) {
    // Room for four digits and the closing zero. Nothing is padded: byte 0x0A gives "0xa", bytes
    // 0xB0 0xA1 give "0xb0a1".
    char digits[8];
    if (code.isDoubleByte) {
        std::snprintf(digits, sizeof digits, "%x%x", code.firstByte, code.secondByte);
    } else {
        std::snprintf(digits, sizeof digits, "%x", code.firstByte);
    }
    return std::string("0x") + digits;
}

std::size_t FirstCharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    return IsLeadByte(static_cast<std::uint8_t>(text[0])) && text.size() > 1 ? 2 : 1;
}

}  // namespace drelvo
