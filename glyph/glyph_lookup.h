#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace drelvo {

/// The dot matrix of one 16x16 character, 32 bytes. As read from HZK16 the dot at column x and
/// row y (both 0 to 15, from the top left) is bit 7 - x % 8 of byte 2y + x / 8.
using GlyphBytes = std::array<std::uint8_t, 32>;

/// The first character of a text: one byte, or two when the first is a lead byte.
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

/// "请将hzk16文件放到该程序文件夹下", shown whenever the font file cannot be opened.
inline constexpr std::string_view MissingFontMessage =
    "\xc7\xeb\xbd\xabhzk16\xce\xc4\xbc\xfe\xb7\xc5\xb5\xbd\xb8\xc3\xb3\xcc\xd0\xf2\xce\xc4\xbc"
    "\xfe\xbc\xd0\xcf\xc2";

/// Decodes the first character of `text` (code page 936). An empty text is first replaced, in
/// place, by " ". A text that is only a lead byte has no character to decode: GlyphError
/// (LoneLeadByte) rather than a lookup with an invented second byte.
DecodedCharacter DecodeCharacter(std::string& text);

/// Where the glyph of `code` lies in HZK16, in signed 32-bit arithmetic: negative for codes
/// before the GB2312 grid. A single byte maps to row 3 of the grid, the full-width forms.
std::int32_t FontOffset(const CharCode& code);

/// The text of `path` before its last `separator`, or "" without one. The search steps over
/// double-byte characters, whose second byte may equal the separator's byte (誠 is 0xD5 0x5C).
std::string FolderOfPath(std::string_view path, char separator);

/// The folder that holds the running program's file, without a trailing separator.
std::string ProgramFolder();

/// The folder followed by the separator and "HZK16".
std::string FontFilePath(std::string_view folder);

/// True when the file at `path` can be opened for reading; it is closed again at once.
bool FontFilePresent(const std::string& path);

/// Reads the 32 bytes at `offset` of the file at `path` into `glyph`. False, with the glyph
/// untouched, when the file cannot be opened. Bytes past the end of the file read as zero.
/// A failure once the file is open is a GlyphError (BadSeek for a negative offset, ReadFailed,
/// CloseFailed); the file is closed on every path.
bool ReadGlyph(const std::string& path, std::int32_t offset, GlyphBytes& glyph);

}  // namespace drelvo
