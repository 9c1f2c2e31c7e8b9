#pragma once

#include <string>

#include "glyph/fonts/bitmap.h"
#include "glyph/fonts/coverage.h"
#include "glyph/text/text_characters.h"

namespace drelvo {

/// `bitmap` drawn for a terminal, each line ended by "\n". In UTF-8 two rows of dots share a
/// line, drawn with the half blocks ▀ ▄ █ in a frame; code page 936 has no upper half block, so in
/// GBK each row is a line of '#' and '.'.
std::string TerminalArt(const Bitmap& bitmap, TextEncoding encoding);

/// Grey levels drawn for a terminal: in UTF-8 a line a row, each dot two shade characters
/// (blank, ░ ▒ ▓ █) so that dots stay square, in a frame; in GBK a character a dot from the
/// ramp of comments, ".:-=+*%#".
std::string TerminalArt(const Coverage& levels, TextEncoding encoding);

}  // namespace drelvo
