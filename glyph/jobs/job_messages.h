#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "glyph/fonts/cell.h"
#include "glyph/fonts/font_source.h"
#include "glyph/jobs/job_message.h"
#include "glyph/output/glyph_table.h"

namespace drelvo {

/// `text` on one line: control characters (a line break inside an option's value, say) are
/// written as escapes, so every message stays the one line it is meant to be.
std::string OneLine(std::string_view text);
/// OneLine(text), appended to `line`: a table may have a warning for each of thousands of
/// glyphs.
void AppendOneLine(std::string& line, std::string_view text);

/// The grid's name in messages: HZK16 for 16x16 cells.
std::string GridName(CellSize cell);

/// The words for a font file that cannot be opened, after a look at what `fontPath` is.
std::string FontMissingMessage(const std::string& fontPath);

/// The words for a font that cannot be opened or read.
std::string FontOpeningMessage(const GlyphError& error, const std::string& fontPath);

/// The warnings below are their words alone, without "warning: ", which the message's kind
/// says.

/// The warning for a glyph cut to its cell: larger than the cell, or `moved` partly out of it
/// by the job's offset; or appended to `message`, as a table of small glyphs may have
/// thousands.
std::string ClippedWarning(std::string_view shownCharacter, CellSize cell, bool moved);
void AppendClippedWarning(std::string& message, std::string_view shownCharacter, CellSize cell,
                          bool moved);

/// The words for a character that has no cell of its own in an HZK grid, from the error the
/// grid gave for it.
std::string OutsideGridMessage(const GlyphError& error, const std::string& shownCharacter,
                               CellSize cell);

/// The warning for a font that was opened with a doubt (FontSource::OpeningWarning).
std::string OpeningWarning(const FontSource& font);

/// Why a table with `count` characters without a glyph was not written.
std::string NothingWrittenMessage(std::size_t count);

/// The warning for a C index whose `codePoints` code points stand among GBK codes.
std::string MixedCodesWarning(std::size_t codePoints);

/// The warning for a one-glyph text of `characters` characters.
std::string BeyondTheFirstCharacterWarning(std::size_t characters);

/// The warning for a glyph that the font file ends inside of, after `where`.
std::string CutShortWarning(const CharCode& code, std::string_view shownCharacter,
                            const std::string& shownFontPath, CellSize cell);

/// Why a character of a batch has no glyph, after its place.
std::string ProblemMessage(const GlyphTable& table, const GlyphProblem& problem);

/// A character for a message: "丂 (0x8140)", or its code when it cannot be shown.
std::string Shown(const TextCharacter& character, GlyphCode code);

}  // namespace drelvo
