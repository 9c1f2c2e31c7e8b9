#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bitmap.h"
#include "character_code.h"
#include "font_source.h"
#include "glyph_error.h"
#include "hzk_grid.h"
#include "layouts.h"
#include "writers.h"

namespace drelvo {

/// One character converted, stage by stage: decoded, looked up in the font, laid out and
/// written. When a stage fails, `failure` says why and the stages after it are left empty, so
/// a caller still has what came before (the dialog shows the code of a character whose font
/// is missing).
struct Conversion {
    std::string input;                ///< the code page 936 text converted; " " for an empty one
    DecodedCharacter character;       ///< its first character, the one looked up
    std::string fontPath;             ///< the font's native path
    std::optional<FontGlyph> glyph;   ///< the bitmap as the font gives it
    std::vector<std::uint8_t> bytes;  ///< the bitmap in the layout's order
    std::string text;                 ///< the bytes as the writer prints them, under `input`
    std::optional<GlyphError> failure;
};

/// Converts the first character of `text` (code page 936) with an open font; the whole text
/// goes into the written text's comment.
Conversion Convert(std::string text, const FontSource& font, const Layout& layout,
                   const Writer& writer);

/// The same with the HZK grid file at the native `fontPath`, opened for this one conversion;
/// `cell` must be 1 to 64 dots each way (std::out_of_range otherwise).
Conversion Convert(std::string text, const std::string& fontPath, CellSize cell,
                   const Layout& layout, const Writer& writer);

}  // namespace drelvo
