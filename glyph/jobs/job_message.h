#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/glyph_error.h"
#include "glyph/text/text_characters.h"

namespace drelvo {

/// What a message of a job is.
enum class MessageKind {
    Note,     ///< what the job did, when asked to say it (the encoding a file was read in)
    Warning,  ///< the job goes on, but something is not as asked
    Failure,  ///< why the job, or a character of it, has no output
};

/// A message of a job as a value: a shell words it, places it and picks out its character
/// from these, without reading them back from the text.
struct JobMessage {
    MessageKind kind = MessageKind::Failure;
    /// The character it is about, where the texts have it: which text (an index into
    /// JobResult::sourceNames), the line and the column.
    std::optional<TextPosition> at{};
    /// Why, where an error of the conversion says.
    std::optional<GlyphError::Cause> cause{};
    /// The sentence itself, without the place or the kind.
    std::string words{};
    /// Said "warning: PLACE: ..." rather than "PLACE: warning: ...", as the warnings on the
    /// characters that a table leaves out have always been.
    bool kindBeforePlace = false;

    friend bool operator==(const JobMessage&, const JobMessage&) = default;
};

/// The message as one line of words, as drelvo-cli prints it after its name: its place
/// ("menu.txt:2:5: ", naming the text from `sourceNames`), "warning: " for a warning, and its
/// words.
std::string MessageLine(const JobMessage& message, const std::vector<std::string>& sourceNames);
/// The same appended to `line`: a table may have a warning for each of thousands of glyphs.
void AppendMessageLine(std::string& line, const JobMessage& message,
                       const std::vector<std::string>& sourceNames);

}  // namespace drelvo
