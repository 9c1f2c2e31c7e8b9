#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "studio/studio_run.h"

namespace drelvo::studio {

/// A line of the problems list: a message of the run, and where in its text it points.
struct ProblemLine {
    std::string text;
    int line = 0;  ///< 0: the message points at no character
    int column = 0;
    friend bool operator==(const ProblemLine&, const ProblemLine&) = default;
};

/// What the problems list shows for `outcome`: why the options cannot run, or every message of
/// the run in its order, those that name a character of the text with its place.
std::vector<ProblemLine> ProblemLines(const StudioOutcome& outcome);

/// The bytes of the character at `line` and `column` (from 1, a column a character) of the
/// UTF-8 text `text`, whose lines end in "\n": from where it starts to where it ends; nothing
/// when the text has no such character.
std::optional<std::pair<std::size_t, std::size_t>> CharacterBytesAt(std::string_view text, int line,
                                                                    int column);

/// What an output box shows of `output`: the text, or for raw bytes (`binary`) a line of
/// sixteen in hexadecimal after their offset; no more than about `limit` bytes of it, ending at
/// a whole line. `omitted` tells how many bytes of the output were left out.
struct ShownOutput {
    std::string text;
    std::size_t omitted = 0;
};
ShownOutput OutputShown(std::string_view output, bool binary, std::size_t limit);

/// A glyph as the glyph list names it: "12  汉  0xbaba".
std::string GlyphListLine(const GlyphTable& table, std::size_t glyph);

}  // namespace drelvo::studio
