#pragma once

#include <memory>
#include <string>

#include "fonts/font_source.h"
#include "fonts/hzk_grid.h"

namespace drelvo {

/// Whether this build reads TrueType, OpenType, BDF and PCF fonts (through FreeType). Without
/// it, such a font is refused as FormatUnsupported, never read as an HZK grid.
bool ReadsFreeTypeFonts();

/// Opens the font at `nativePath`, of the kind its content shows: a GNU Unifont .hex file, a
/// font FreeType reads, else an HZK grid of `cell`-sized cells. GlyphError (FontMissing) when
/// the file cannot be read; (FormatUnsupported) for a font of a kind this build cannot read.
std::unique_ptr<FontSource> OpenFont(const std::string& nativePath, CellSize cell, int face = 0,
                                     FontReading reading = FontReading::CellByCell);

}  // namespace drelvo
