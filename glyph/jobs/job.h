#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "glyph/fonts/cell.h"
#include "glyph/fonts/hinting.h"
#include "glyph/fonts/hzk_grid.h"
#include "glyph/jobs/job_message.h"
#include "glyph/output/glyph_table.h"
#include "glyph/output/layouts.h"
#include "glyph/output/writers.h"
#include "glyph/pictures/picture_table.h"
#include "glyph/text/text_characters.h"

namespace drelvo {

/// A whole conversion as a shell describes it: what to convert, which of its characters, the
/// font, the layout and how to write it. Every shell builds one and runs it with RunJob, so
/// none converts on its own and they cannot disagree.
struct ConversionJob {
    // What to convert.
    std::optional<std::string> text;  ///< a text typed in, in `textEncoding`
    TextEncoding textEncoding = TextEncoding::Utf8;
    /// Every character of `text`, as one table. Without it (and without files) the job is one
    /// glyph: the first character of `text`, with the whole text in the comment.
    bool everyCharacter = false;
    std::vector<std::string> files;  ///< native paths of texts; "-" for the standard input
    std::optional<TextEncoding> fileEncoding;  ///< nothing: UTF-8 when valid, else GBK
    bool verbose = false;                      ///< note which encoding each file was read in
    /// A one-glyph text's bytes as typed into a window: code page 936, its first character
    /// told by its lead byte and nothing else checked.
    bool textAsTyped = false;

    // Which characters.
    Selection selection;
    bool skipMissing = false;  ///< leave out, with a warning, characters without a glyph
    /// Also spell every line of the texts in glyph indices (GlyphTable::strings).
    bool strings = false;

    // The font.
    std::optional<std::string> fontPath;  ///< native; nothing for HZK16 beside the program
    CellSize cell = kHzk16Cell;
    int face = 0;        ///< of a font collection
    GlyphOffset offset;  ///< how far every glyph is moved inside its cell
    /// Blank dots drawn around every side of the cell, for a format that keeps each glyph's own
    /// box (RoomAround): glyphs that reach past the cell keep their dots where the font puts
    /// them.
    int room = 0;
    /// How outlines are fitted to the dots.
    Hinting hinting = Hinting::None;
    /// A font (native path) to take printable ASCII from instead, as wide as it has it.
    std::optional<std::string> asciiFontPath;
    GlyphWidths widths = GlyphWidths::Cell;
    /// The font is an HZK grid whatever its content, read a cell at a time as it is: bytes
    /// past its end are blank dots.
    bool fontAsHzkGrid = false;

    // Pictures, instead of texts: each an entry of a table of pictures.
    std::vector<std::string> pictures;  ///< native paths
    PictureRule pictureRule;

    // The bytes and their text.
    Layout layout = Layouts()[0];
    const Writer* writer = &Writers()[0];
    /// The table's name and storage, the encoding of the output (and of its messages' file
    /// names) and whether glyphs are drawn in comments; its font is filled in by the run.
    TableStyle style;

    bool OneGlyph() const { return !everyCharacter && files.empty() && pictures.empty(); }
    /// `fontPath`, or HZK16 in the running program's folder.
    std::string FontPath() const;
};

/// What a job gave.
struct JobResult {
    bool succeeded = false;
    /// Notes and warnings, in the order they arose; when the job failed, why, last.
    std::vector<JobMessage> messages;
    /// The glyphs laid out, and the characters without one with their places.
    GlyphTable table;
    /// The pictures, for a job of pictures.
    PictureTable pictures;
    std::vector<std::string> sourceNames;  ///< what the places name: TEXT, a file, <stdin>
    std::string font;                      ///< the font as a table's header names it
    /// When the job failed at the font or the text: the error, for a shell that chooses
    /// words of its own by its cause. The last message says it in the job's words.
    std::optional<GlyphError> failure;

    // A one-glyph job's.
    std::string input;  ///< the text converted: " " for an empty one
    /// Its first character's code page 936 code, known once the text is decoded, before the
    /// font is opened; nothing for a character that code page 936 lacks.
    std::optional<CharCode> firstCode;
    std::string glyphText;  ///< the writer's text of the glyph, in the output's encoding
};

/// Runs `job`: reads its texts (`standardInput` for "-"), opens the font, looks every
/// character up and lays its glyph out. Nothing is written: WriteJobOutput does that.
JobResult RunJob(const ConversionJob& job, std::istream& standardInput);

/// The font of `job` at `fontPath`, opened as the job says and its glyphs moved by its offset.
std::unique_ptr<FontSource> OpenJobFont(const ConversionJob& job, const std::string& fontPath,
                                        FontReading reading = FontReading::CellByCell);

/// The kinds of job that RunJob runs.
JobResult RunOneGlyphJob(const ConversionJob& job);
JobResult RunTableJob(const ConversionJob& job, std::istream& standardInput);
JobResult RunPictureJob(const ConversionJob& job);

/// Gives the output of a job that succeeded to `sink`, piece by piece, so a large table is
/// never held whole as text. One glyph's text ends in a line break, after its drawing for a
/// preview.
void WriteJobOutput(const ConversionJob& job, const JobResult& result, const TextSink& sink);

/// The C header that declares the table of a table job that succeeded, for its c output.
std::string JobHeader(const ConversionJob& job, const JobResult& result);

}  // namespace drelvo
