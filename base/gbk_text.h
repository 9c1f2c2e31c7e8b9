#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_encoding.h"

namespace drelvo {

// All text inside the program is code page 936 (GBK) bytes. These are the only places where
// it meets Unicode: the edges of the command line, the dialog's data exchange and file names
// shown to the user.

/// True for a byte that begins a double-byte character of code page 936 (0x81 to 0xFE).
constexpr bool IsLeadByte(std::uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }

/// True when `bytes` are well-formed UTF-8 throughout.
bool IsUtf8(std::string_view bytes);

/// The byte length of the UTF-8 sequence that `lead` begins, 1 for a byte that begins none.
std::size_t Utf8SequenceLength(std::uint8_t lead);

/// The code point of the well-formed UTF-8 character that `utf8` begins with (0 for an empty
/// text).
char32_t CodePointOfUtf8(std::string_view utf8);

/// "U+4E02": a code point as Unicode names it.
std::string CodePointName(char32_t codePoint);

/// The Unicode code point of one code page 936 character (one or two bytes), or nothing for
/// bytes that are no character of it.
std::optional<char32_t> CodePointOfGbk(std::string_view gbkCharacter);

/// UTF-8 text as code page 936 bytes, character for character. Throws GlyphError with
/// InvalidUtf8, or NotInCodePage936 naming the character, rather than substituting or dropping
/// anything.
std::string GbkFromUtf8(std::string_view utf8);

/// Code page 936 bytes as UTF-8. Throws GlyphError with InvalidGbk for bytes that are not
/// code page 936 text (a lone lead byte, a byte no character begins with, an unassigned code).
std::string Utf8FromGbk(std::string_view gbk);

/// UTF-8 text, such as a file name, as code page 936 bytes to show: each character that code
/// page 936 lacks, and each byte that is not UTF-8, shows as '?'. Never throws.
std::string GbkForDisplay(std::string_view utf8);

/// Code page 936 bytes as UTF-8 to show: bytes that are not code page 936 text pass as they
/// are. Never throws.
std::string Utf8ForDisplay(std::string_view gbk);

/// How many of `bytes`, from their start, make whole characters of `encoding`; the rest may
/// be completed by what follows. Bytes that are no character count as whole, so nothing
/// waits for ever.
std::size_t WholeCharacterBytes(std::string_view bytes, TextEncoding encoding);

}  // namespace drelvo
