#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drelvo {

// All text inside the program is code page 936 (GBK) bytes. These are the only places where
// it meets Unicode: the edges of the command line, the dialog's data exchange and the names
// of files on a system whose file names are UTF-8.

/// True for a byte that begins a double-byte character of code page 936 (0x81 to 0xFE).
constexpr bool IsLeadByte(std::uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }

/// UTF-8 text as code page 936 bytes. Throws GlyphError with InvalidUtf8 or NotInCodePage936
/// (the message names the character) rather than substituting anything.
std::string GbkFromUtf8(std::string_view utf8);

/// Code page 936 bytes as UTF-8. Throws GlyphError with InvalidGbk for bytes that are not
/// code page 936 text.
std::string Utf8FromGbk(std::string_view gbk);

}  // namespace drelvo
