#pragma once

#include <array>
#include <string>

#include "base/named.h"
#include "base/text_encoding.h"

namespace drelvo {

/// Which assemblers a table of DB lines is written for.
enum class AssemblerSyntax {
    Classic,  ///< Keil A51, ASEM-51, as31 and their like: DB 0CEh, NAME EQU 3
    Sdas,     ///< SDCC's sdas8051 (ASxxxx): .db 0xce, NAME = 3, an area and globals
};

/// Every assembler syntax, as options name them.
inline constexpr std::array kAssemblerSyntaxes{
    Named<AssemblerSyntax>{AssemblerSyntax::Classic, "classic"},
    Named<AssemblerSyntax>{AssemblerSyntax::Sdas, "sdas8051"},
};

/// The box a font for a graphics library keeps each glyph's dots in.
enum class GlyphBoxes {
    Ink,     ///< the box of its lit dots: the smallest
    Height,  ///< from its pen to its advance, the line's whole height
    Cell,    ///< the whole cell, every glyph alike, its pen at the cell's left
};

inline constexpr std::array kGlyphBoxes{
    Named<GlyphBoxes>{GlyphBoxes::Ink, "ink"},
    Named<GlyphBoxes>{GlyphBoxes::Height, "height"},
    Named<GlyphBoxes>{GlyphBoxes::Cell, "cell"},
};

/// How a table of many glyphs is written.
struct TableStyle {
    std::string name = "font";      ///< the identifier of the table; NAME_codes is its index
    std::string storage = "const";  ///< what stands before the element type: const, __code
    std::string font;               ///< the font as the header names it
    TextEncoding encoding = TextEncoding::Utf8;  ///< of `font` and of the characters shown
    bool preview = false;                        ///< draw each glyph in comments
    /// The C header that declares the table, as the table includes it ("font.h"); empty for
    /// a table that includes only what its storage needs.
    std::string header;
    bool lookup = false;  ///< add NAME_find(code), a binary search of the index
    AssemblerSyntax assembler = AssemblerSyntax::Classic;  ///< of a table of DB lines
    /// The C name of a font of the same library that draws what this one lacks (LVGL's
    /// fallback); empty for none.
    std::string fallback;
    GlyphBoxes boxes = GlyphBoxes::Ink;  ///< of a font for a graphics library that has a choice
    bool compressed = false;  ///< glyphs in the library's own compression, where it has one
};

}  // namespace drelvo
