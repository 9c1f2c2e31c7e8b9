#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/named.h"
#include "glyph/fonts/bitmap.h"
#include "glyph/output/glyph_table.h"
#include "glyph/output/table_style.h"
#include "glyph/text/text_characters.h"

namespace drelvo {

struct PictureTable;

/// Where a long text goes, piece by piece, so that it is never held whole.
using TextSink = std::function<void(std::string_view piece)>;

/// True when `name` can name a table: a C identifier that is no keyword of C.
bool IsTableName(std::string_view name);

/// What a table is asked to be before its glyphs are known: what a format's own rules read.
struct TableRequest {
    const TableStyle& style;
    IndexCodes codes = IndexCodes::Gbk;
    GlyphWidths widths = GlyphWidths::Cell;
    bool strings = false;  ///< lines of the texts spelled in glyph indices
    int bitsPerDot = 1;    ///< of the layout
};

/// A format for laid-out glyph bytes: a text to paste into firmware, or the bytes alone. What
/// the shells offer and refuse of a format they read here, never from its name.
struct Writer {
    std::string_view name;   ///< the command line's name: c
    std::string_view label;  ///< one line on what it gives, for help texts
    /// The text of `bytes` under a comment that holds `comment` byte for byte. Line breaks are
    /// "\r\n", as the firmware tools on Windows that these texts go to expect. (bin: the
    /// bytes alone.)
    std::string (*write)(std::string_view comment, std::span<const std::uint8_t> bytes);
    /// `levels` drawn as comment lines, '#' for a wholly covered dot and '.' for a blank one
    /// (ArtLines), each line ended by `lineBreak`; nullptr for a format without comments (bin).
    std::string (*writeArt)(const Coverage& levels, std::string_view lineBreak);
    /// A whole table, given to `sink` in pieces: a header comment naming font, size, layout
    /// and count, then every glyph with its character and code. Its lines end in "\n", as
    /// files for build tools do.
    void (*writeTable)(const GlyphTable& table, const TableStyle& style, const TextSink& sink);
    /// False for bytes that are no text (bin): they take no encoding, no line break and no
    /// drawings in comments.
    bool text = true;
    /// False for none, which writes no bytes: its table is the glyphs drawn for a terminal.
    bool bytes = true;
    /// Whether it writes one glyph alone, as a character without --all or --input gives;
    /// false for a whole font (lvgl), whose `write` and `writeArt` are nullptr.
    bool glyphAlone = true;
    /// Whether it keeps each glyph in a box of its own, placed from the pen on the baseline (a
    /// graphics library's font), rather than in the cell: its glyphs are drawn with room around
    /// the cell (GlyphTable::room), so that one reaching past the cell is neither moved nor cut.
    bool ownBoxes = false;
    /// Whether its table has an index of codes (NAME_codes), where GBK codes and code points
    /// could be taken for one another.
    bool index = false;
    /// Whether it declares C, so a header (TableStyle::header) and a lookup function
    /// (TableStyle::lookup) can go with it.
    bool declaresC = false;
    bool strings = false;    ///< whether it has a place for lines spelled in glyph indices
    bool widths = true;      ///< whether it has a place for a proportional table's widths
    bool assembler = false;  ///< whether it is written for an assembler (TableStyle::assembler)
    bool fallback = false;  ///< whether it can name a font for what it lacks (TableStyle::fallback)
    /// Whether its glyphs can be kept in boxes other than their dots' (TableStyle::boxes).
    bool boxes = false;
    bool compresses = false;  ///< whether it can compress its glyphs (TableStyle::compressed)
    bool kerns = false;       ///< whether it holds the font's kerning pairs (GlyphTable::kerning)
    /// What file dialogs call its files, their patterns and a saved file's extension; empty
    /// for a format whose output is not kept in a file.
    std::string_view fileKind = {};     ///< "C source"
    std::string_view filePattern = {};  ///< "*.c;*.h"
    std::string_view extension = {};    ///< ".c"
    /// The format's own rules: why it cannot write what `request` asks, in words for the user,
    /// or nothing. nullptr for a format that takes whatever its fields above allow.
    std::optional<std::string> (*problem)(const TableRequest& request) = nullptr;
    /// The limits of its format: why it cannot hold `table` written in `style`, in words for
    /// the user, or nothing; the job then fails before anything is written. nullptr for a
    /// format without.
    std::optional<std::string> (*tableProblem)(const GlyphTable& table,
                                               const TableStyle& style) = nullptr;
    /// Pictures, each an entry of its own, given to `sink` in pieces; nullptr for a format
    /// without a place for pictures. A format of pictures alone has no `writeTable`.
    void (*writePictures)(const PictureTable& table, const TableStyle& style,
                          const TextSink& sink) = nullptr;
    /// Its pictures' bytes are in the order its library reads, not the scan mode's.
    bool picturesInOwnOrder = false;
};

/// Every writer, none last; a new one is an entry here.
std::span<const Writer> Writers();

/// The writer called `name`, or nullptr.
const Writer* FindWriter(std::string_view name);

/// The names of the writers whose `field` is true, as a sentence lists them: "c or hex".
std::string FormatsWith(bool Writer::*field);

}  // namespace drelvo
