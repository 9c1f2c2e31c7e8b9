#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glyph_error.h"

namespace drelvo {

/// The encodings a text to convert may come in.
enum class TextEncoding { Utf8, Gbk };

/// Where a character stands: which of the run's texts, and its line and column there, both
/// from 1. The column counts characters, not bytes.
struct TextPosition {
    int source = 0;
    int line = 1;
    int column = 1;
};

/// One character of a text.
struct TextCharacter {
    std::string bytes;  ///< as the text has it
    std::string gbk;    ///< its code page 936 bytes; empty when it has none (see `problem`)
    std::string utf8;   ///< its UTF-8 form to show; empty when it has none
    TextPosition at;
    /// Why it cannot be converted at all: InvalidUtf8, NotInCodePage936, LoneLeadByte or
    /// InvalidGbk. Whether the font has it is for the font to say.
    std::optional<GlyphError> problem;
};

/// The characters of `text`, in order, each with its place. Line breaks, tabs and the other
/// control characters are not glyphs and are left out, as is a byte-order mark at the start;
/// they still count for lines and columns. Bytes that do not form a character become
/// characters of their own with a `problem`, so every one of them can be named.
std::vector<TextCharacter> TextCharacters(std::string_view text, TextEncoding encoding,
                                          int source = 0);

/// True for a printable ASCII character, space to tilde.
bool IsPrintableAscii(const TextCharacter& character);

}  // namespace drelvo
