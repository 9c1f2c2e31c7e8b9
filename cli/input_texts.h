#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "glyph_table.h"
#include "text_characters.h"

namespace drelvo::cli {

/// What drelvo-cli is to read for a table: TEXT, and files.
struct InputRequest {
    std::optional<std::string> text;  ///< TEXT, with --all
    TextEncoding textEncoding = TextEncoding::Utf8;
    std::vector<std::string> files;  ///< native paths; "-" for the standard input
    /// The files' encoding; nothing to take valid UTF-8 as UTF-8 and anything else as GBK.
    std::optional<TextEncoding> fileEncoding;
    Selection selection;
    bool verbose = false;  ///< say which encoding each file was read in
};

/// The texts of a run, split into the characters that the selection keeps.
struct InputTexts {
    std::vector<std::string> names;         ///< as messages name them: TEXT, a file's path, <stdin>
    std::vector<TextCharacter> characters;  ///< in the order of the texts, not yet sorted
};

/// Reads TEXT and the files of `request`, a piece at a time: a file needs memory only for the
/// characters kept (each once, with --unique), not for itself, but for a file of unknown
/// encoding that cannot be read twice (the standard input, a FIFO), which is held whole.
/// Nothing, with a message on `err`, when a file cannot be read.
std::optional<InputTexts> ReadInputTexts(const InputRequest& request, std::istream& in,
                                         std::ostream& err);

}  // namespace drelvo::cli
