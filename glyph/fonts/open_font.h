#pragma once

#include <memory>
#include <string>
#include <vector>

#include "glyph/fonts/font_face.h"
#include "glyph/fonts/font_source.h"
#include "glyph/fonts/hinting.h"
#include "glyph/fonts/hzk_grid.h"

namespace drelvo {

/// Whether this build reads TrueType, OpenType, BDF and PCF fonts (through FreeType). Without
/// it, such a font is refused as FormatUnsupported, never read as an HZK grid.
bool ReadsFreeTypeFonts();

/// Opens the font at `nativePath`, of the kind its content shows: a GNU Unifont .hex file, a
/// font FreeType reads, else an HZK grid of `cell`-sized cells. GlyphError (FontMissing) when
/// the file cannot be read; (FormatUnsupported) for a font of a kind this build cannot read.
/// `greyLevels` asks outline fonts for each glyph's coverage too, for a layout of more than one
/// bit a dot; the other fonts' dots are wholly covered or not at all.
std::unique_ptr<FontSource> OpenFont(const std::string& nativePath, CellSize cell, int face = 0,
                                     FontReading reading = FontReading::CellByCell,
                                     Hinting hinting = Hinting::None, bool greyLevels = false);

/// The faces of the font at `nativePath`, of the kind its content shows, as OpenFont would
/// open them. An HZK grid's bitmap size is the side of the square cell of whose rows of 94 it
/// has the most whole ones (none when it has no whole rows of any). GlyphError as OpenFont's.
std::vector<FontFace> ListFaces(const std::string& nativePath);

/// What is wrong with `text` as a face number an option was given (digits, from 0): nothing,
/// or the words that say so.
std::string FaceNumberProblem(const std::string& text);

}  // namespace drelvo
