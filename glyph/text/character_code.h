#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drelvo {

/// The first character of a code page 936 text: one byte, or two when the first is a lead byte.
struct CharCode {
    bool isDoubleByte = false;
    std::uint8_t firstByte = 0;
    std::uint8_t secondByte = 0;  ///< meaningful only when isDoubleByte is set

    friend bool operator==(const CharCode&, const CharCode&) = default;
};

struct DecodedCharacter {
    CharCode code;
    std::string codeText;  ///< "0x" and the byte(s) in "%x" form: 0xbaba, 0x41, 0x9
};

/// Decodes the first character of `text` (code page 936); the bytes after it play no part.
/// An empty text is decoded as " ". A text that is only a lead byte has no character to
/// decode: GlyphError (LoneLeadByte) rather than a lookup with an invented second byte.
DecodedCharacter DecodeCharacter(std::string_view text);

/// "0x" and the code's byte(s) in "%x" form: 0xbaba, 0x41, 0x9.
std::string CodeText(const CharCode& code);

/// The byte length of the character that begins `text` (1 or 2; 0 for an empty text).
std::size_t FirstCharacterLength(std::string_view text);

}  // namespace drelvo
