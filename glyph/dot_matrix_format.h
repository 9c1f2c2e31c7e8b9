#pragma once

#include <array>
#include <string>
#include <string_view>

#include "glyph_lookup.h"

namespace drelvo {

/// The sampling format of the dot-matrix text; the value is the item's place in the dialog's
/// format list. Any other value gives an empty text.
enum OutputFormat : int {
    FormatC = 0,    ///< a C array declaration
    FormatHex = 1,  ///< assembler DB lines
};

struct OutputFormatName {
    OutputFormat value;
    std::string_view label;       ///< the dialog's list item, code page 936
    std::string_view optionName;  ///< the command line's name for it
};

/// Every output format, in the order of the dialog's list.
inline constexpr std::array<OutputFormatName, 2> kOutputFormats{{
    {FormatC, "C \xb8\xf1\xca\xbd", "c"},        // C 格式
    {FormatHex, "HEX \xb8\xf1\xca\xbd", "hex"},  // HEX 格式
}};

/// The text to paste into firmware: a comment holding `input` byte for byte, then the 32 bytes
/// in index order, eight to a line. Line breaks are "\r\n", but for the lone "\n" after the
/// comment of FormatHex, which assemblers have always been given.
std::string FormatMatrix(std::string_view input, const GlyphBytes& glyph, int format);

}  // namespace drelvo
