#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "glyph/jobs/job_message.h"
#include "glyph/output/glyph_table.h"
#include "glyph/text/text_characters.h"

namespace drelvo {

/// What a job reads for a table: a text, and files.
struct InputRequest {
    std::optional<std::string> text;  ///< TEXT, with --all
    TextEncoding textEncoding = TextEncoding::Utf8;
    std::vector<std::string> files;  ///< native paths; "-" for the standard input
    /// The files' encoding; nothing to take valid UTF-8 as UTF-8 and anything else as GBK.
    std::optional<TextEncoding> fileEncoding;
    Selection selection;
    bool verbose = false;  ///< say which encoding each file was read in
    bool lines = false;    ///< also keep every line's characters, as they stand
};

/// The texts of a run, split into the characters that the selection keeps.
struct InputTexts {
    std::vector<std::string> names;         ///< as messages name them: TEXT, a file's path, <stdin>
    std::vector<TextCharacter> characters;  ///< in the order of the texts, not yet sorted
    /// With `lines`: every line that has characters, each of them as often as it stands there,
    /// the skipped ones too, as numbers that name them in `lineCharacters`.
    std::vector<TextLine> lines;
    std::vector<TextCharacter> lineCharacters;  ///< each different character of the lines once
};

/// Reads TEXT and the files of `request`, a piece at a time: a file needs memory only for the
/// characters kept (each once, with --unique), not for itself, but for a file of unknown
/// encoding that cannot be read twice (the standard input, a FIFO), which is held whole.
/// Nothing, with the reason last in `messages`, when a file cannot be read; `messages` also
/// gets the notes of `verbose`. Lines take a number for every character.
std::optional<InputTexts> ReadInputTexts(const InputRequest& request, std::istream& in,
                                         std::vector<JobMessage>& messages);

}  // namespace drelvo
