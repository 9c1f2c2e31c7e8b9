/*
 * Builds the one table that describes the command line: for each option its spellings, its help
 * text, the field of Options it fills, and the check or list of choices its value must pass. The
 * choices and parts of the help are drawn from the tables of encodings, layouts, writers and the
 * like, so an entry added there turns up here too. The rows are made once, on first use, and
 * shared from then on. Lookup by name returns a pointer into that shared table, and GivenOptions
 * turns the pointer back into a position, so the rows' order and addresses must stay fixed while
 * the program runs.
 */
#include "glyph/options/option_rows.h"

#include <algorithm>
#include <vector>

#include "base/text_encoding.h"
#include "glyph/fonts/hinting.h"
#include "glyph/fonts/open_font.h"
#include "glyph/output/glyph_table.h"
#include "glyph/output/layouts.h"
#include "glyph/output/storage.h"
#include "glyph/output/writers.h"
#include "glyph/pictures/picture_dots.h"

namespace drelvo {
namespace {

/// The names of a table's entries, for an option's check and its help.
template <typename Table>
std::vector<std::string> Names(const Table& table) {
    // Works for any table whose entries have a `name`, and keeps the table's order, which the help
    // and messages can then follow. JobFromOptions looks a chosen name up in the same tables and
    // dereferences what it finds, so a row's choices have to come from the table that its field is
    // later looked up in.
    std::vector<std::string> names;
    // emplace_back constructs the string in place, which also suits names held as string_view:
    // those convert to std::string only explicitly, so push_back would not compile for them.
    for (const auto& entry : table) names.emplace_back(entry.name);
    return names;
}

// Follows the convention of all the checks here: an empty string means the value is good, anything
// else is the message to show. It asks the very parser that JobFromOptions later dereferences
// without a test, so a size that passes here cannot fail there. The limits in the message are only
// words; a change to what ParseSize accepts has to be repeated in them.
std::string SizeProblem(const std::string& size) {
    return ParseSize(size) ? std::string() : size + " is not N or WxH with sides of 8 to 64 dots";
}

// The same pact as for sizes: JobFromOptions dereferences ParseOffset's result, relying on this
// check having run. By the two messages' limits, a move of 63 dots still leaves one row or column
// of a 64-dot cell in place, while in a smaller cell it can push the whole glyph out.
std::string OffsetProblem(const std::string& offset) {
    return ParseOffset(offset) ? std::string() : offset + " is not X,Y with each -63 to 63 dots";
}

// JobFromOptions hands ParsePictureSize's result on without looking at it, so this is where a
// malformed size is turned into a message.
std::string PictureSizeProblem(const std::string& size) {
    return ParsePictureSize(size) ? std::string()
                                  : size + " is not WxH with sides of 1 to 4096 dots";
}

// Accepts one to three decimal digits worth at most 255. So "255" and "007" pass, "256" fails on
// its value, "-1" on its sign, and "0255" on its length although its value would fit.
std::string ThresholdProblem(const std::string& threshold) {
    // The test for empty is needed because all_of holds for an empty range. The limit of three
    // digits keeps the number at 999 or less, so std::stoi below can neither overflow nor throw,
    // here or when JobFromOptions converts the same text again.
    const bool digits = !threshold.empty() && threshold.size() <= 3 &&
                        std::ranges::all_of(threshold, [](char c) { return c >= '0' && c <= '9'; });
    // The && matters: std::stoi throws on text that does not start with a number, so it may run
    // only once `digits` holds.
    return digits && std::stoi(threshold) <= 255 ? std::string()
                                                 : threshold + " is not a number from 0 to 255";
}

// The name is held to the rule for the table's own name, as both are written as identifiers in C
// source.
std::string FallbackProblem(const std::string& name) {
    return IsTableName(name) ? std::string() : name + " is not a C identifier";
}

// Made from ByteDirections() at run time, so a direction added there is explained in the help as
// well as accepted by the option's choices.
std::string DirectionsHelp() {
    std::string help = "how the scan mode's dots form bytes: ";
    for (const NamedDirection& direction : ByteDirections()) {
        // Puts the comma before every entry but the first, telling the first by its direction
        // value and not by its position. This relies on no later entry sharing that value, since
        // such an entry would be joined to the one before it without a comma.
        if (direction.direction != ByteDirections().front().direction) help += ", ";
        help += std::string(direction.name) + " (" + std::string(direction.label) + ")";
    }
    return help;
}

// Lists the targets as suggestions and not as the permitted values: StorageWords takes a target's
// words when the name is known and otherwise uses the text as it was given. That is why the
// --storage row has neither choices nor a check.
std::string StorageHelp() {
    std::string help =
        "where the table is kept: a target, or the words to put before its "
        "element type (\"\" for none). Targets:";
    for (const Storage& storage : StoragePresets()) {
        // The words in brackets are what the target's name is replaced by, so a user can see what
        // to write by hand to vary them. A target with no words shows as "()".
        help += "\n  " + std::string(storage.name) + ": " + std::string(storage.label) + " (" +
                std::string(storage.words) + ")";
    }
    return help;
}

// Adding an option means adding a row here and a member of Options for it to fill. Designated
// initializers must stand in the order in which OptionRow declares its fields, and a field left
// out takes its default. A row's position is also its index in GivenOptions, so code should reach
// rows by name and not by a fixed number.
std::vector<OptionRow> MakeRows() {
    // Rows of one group share one of these constants, so a heading is spelled in a single place.
    // They view string literals, which last for the whole run, so rows may go on referring to them
    // after this function returns.
    constexpr std::string_view kInput = "What to convert";
    constexpr std::string_view kSelection = "Which characters (with --all or --input)";
    constexpr std::string_view kFont = "Font and LCD";
    constexpr std::string_view kOutput = "Output";
    constexpr std::string_view kPictures = "Pictures (instead of texts)";
    // A copy of its own, since "auto" is allowed for the input files only; --encoding takes the
    // bare names, as the output needs one definite encoding.
    std::vector<std::string> inputEncodings = Names(kTextEncodings);
    // "auto" is no entry of kTextEncodings, so JobFromOptions tests for it before its lookup and
    // then leaves the file encoding unset. Renaming it here means renaming it there.
    inputEncodings.insert(inputEncodings.begin(), "auto");
    // Choices written out by hand carry a promise too: --bpp and --rotate list only numbers, so
    // JobFromOptions can pass them to std::stoi unchecked, and "270" divided by 90 gives its 3
    // quarter turns. Options whose default hangs on another one, such as --hinting on the grey
    // levels or --bytes on the scan mode, do not set showsDefault and explain the default in their
    // help.
    return {
        {.names = "TEXT",
         .help = "the character to convert (the whole text goes into the comment); with "
                 "--all, the text whose every character is converted",
         .group = kInput,
         .field = &Options::text},
        {.names = "--all",
         .help = "convert every character of TEXT, as one table",
         .group = kInput,
         .field = &Options::all},
        {.names = "--input",
         .help = "convert every character of a text file (- for the standard input); "
                 "may be given again",
         .valueName = "FILE",
         .group = kInput,
         .field = &Options::inputs},
        {.names = "--input-encoding",
         .help = "encoding of the --input files; auto takes valid UTF-8 as UTF-8, "
                 "anything else as GBK",
         .valueName = "ENCODING",
         .group = kInput,
         .field = &Options::inputEncoding,
         .choices = inputEncodings,
         .showsDefault = true},
        {.names = "--encoding",
         .help = "encoding of TEXT and of the output",
         .valueName = "ENCODING",
         .group = kInput,
         .field = &Options::encoding,
         .choices = Names(kTextEncodings),
         .showsDefault = true},

        {.names = "--skip-ascii",
         .help = "leave out printable ASCII, for firmware with an ASCII font of its own",
         .group = kSelection,
         .field = &Options::skipAscii,
         .needsTable = true},
        {.names = "--unique",
         .help = "keep each character once, where it is first seen",
         .group = kSelection,
         .field = &Options::unique,
         .needsTable = true},
        {.names = "--sort",
         .help = "order the glyphs by code, so firmware can binary-search NAME_codes",
         .group = kSelection,
         .field = &Options::sort,
         .needsTable = true},
        {.names = "--code",
         .help = "codes in NAME_codes and the comments: gbk (GBK code; the Unicode code "
                 "point of a character GBK lacks, from a Unicode font) or unicode (every "
                 "character's code point)",
         .valueName = "KIND",
         .group = kSelection,
         .field = &Options::codes,
         .needsTable = true,
         .choices = Names(kIndexCodes),
         .showsDefault = true},
        {.names = "--skip-missing",
         .help = "leave out, with a warning, characters the font cannot give (by default "
                 "they fail the run)",
         .group = kSelection,
         .field = &Options::skipMissing,
         .needsTable = true},

        {.names = "--font",
         .help = "font file: an HZK grid (default: HZK16 in this program's folder), a GNU "
                 "Unifont .hex file, or any TrueType, OpenType, BDF or PCF font, told apart "
                 "by their content",
         .valueName = "PATH",
         .group = kFont,
         .field = &Options::fontPath},
        {.names = "--face",
         .help = "which face of a font collection (.ttc), from 0",
         .valueName = "N",
         .group = kFont,
         .field = &Options::face,
         .check = FaceNumberProblem},
        {.names = "--list-faces",
         .help = "list the faces of a font file (a .ttc has several) with their family, "
                 "style and sizes, and exit",
         .valueName = "FONT",
         .group = kFont,
         .field = &Options::listFaces},
        {.names = "--size",
         .help = "glyph size in dots, N or WxH, 8 to 64: the cell size of an HZK font file "
                 "(12 for HZK12's 24-byte cells)",
         .valueName = "SIZE",
         .group = kFont,
         .field = &Options::size,
         .check = SizeProblem,
         .showsDefault = true},
        {.names = "--offset",
         .help = "move every glyph X dots right and Y down inside its cell (negative: left, "
                 "up); dots moved out of the cell are left out, with a warning",
         .valueName = "X,Y",
         .group = kFont,
         .field = &Options::offset,
         .check = OffsetProblem,
         .showsDefault = true},
        {.names = "--widths",
         .help = "cell (every glyph the whole cell) or proportional (each as wide as the "
                 "font's advance, at the cell's left, with NAME_widths)",
         .valueName = "KIND",
         .group = kFont,
         .field = &Options::widths,
         .needsTable = true,
         .choices = Names(kGlyphWidths),
         .showsDefault = true},
        {.names = "--ascii-font",
         .help = "take printable ASCII from this font instead, such as half-width letters "
                 "from a .hex or bitmap font beside an HZK grid's full-width ones",
         .valueName = "PATH",
         .group = kFont,
         .field = &Options::asciiFontPath,
         .needsTable = true},
        {.names = "--hinting",
         .help = "how outlines are fitted to the dots: none (the outline as it is, which keeps "
                 "every stroke), auto (FreeType's auto-hinter, which evens strokes but blurs "
                 "pixel fonts; in grey levels it fits the rows only) or font (the font's own "
                 "hinting, which in black and white can lose whole strokes); default none in "
                 "black and white, auto in grey levels",
         .valueName = "KIND",
         .group = kFont,
         .field = &Options::hinting,
         .choices = Names(kHintings)},
        {.names = "--scan,--layout",
         .help = "LCD scan mode, the layout of the bytes (see below)",
         .valueName = "MODE",
         .group = kFont,
         .field = &Options::layout,
         .choices = Names(Layouts()),
         .showsDefault = true,
         .isFor = OptionFor::Both},
        {.names = "--bytes",
         .help = DirectionsHelp(),
         .valueName = "DIRECTION",
         .group = kFont,
         .field = &Options::bytes,
         .choices = Names(ByteDirections()),
         .isFor = OptionFor::Both},
        {.names = "--bit-order",
         .help = "which bit holds a byte's first (leftmost or topmost) dot: msb or lsb",
         .valueName = "ORDER",
         .group = kFont,
         .field = &Options::bitOrder,
         .choices = Names(BitOrders()),
         .isFor = OptionFor::Both},
        {.names = "--negative",
         .help = "negative image: a lit dot is 0",
         .group = kFont,
         .field = &Options::negative,
         .isFor = OptionFor::Both},
        {.names = "--bpp,--bits-per-dot",
         .help = "bits a dot: 1 (black and white), or 2, 4 or 8 for grey levels, outlines drawn "
                 "anti-aliased and other fonts' dots at the full level; a byte holds 8/N dots "
                 "along its direction, the first in its top bits (--bit-order lsb: its low "
                 "bits); default the scan mode's own",
         .valueName = "N",
         .group = kFont,
         .field = &Options::bitsPerDot,
         .choices = {"1", "2", "4", "8"},
         .isFor = OptionFor::Both},

        {.names = "--format",
         .help = "output format: c, hex (assembler DB lines), bin (the bytes alone, for a "
                 "font image in flash), lvgl (an LVGL font, lv_font_t in C, for LVGL 9 and 8), "
                 "lvgl-bin (the same as LVGL's binary font file), "
                 "u8g2 (a u8g2 font, a byte array in C for setFont), "
                 "gfx (an Adafruit GFX font, GFXfont in C), vlw (a TFT_eSPI smooth font "
                 "file) or vlw-c (the same as a C array), xbm (pictures as XBM, for u8g2's "
                 "drawXBM), or none (only --preview)",
         .valueName = "FORMAT",
         .group = kOutput,
         .field = &Options::format,
         .choices = Names(Writers()),
         .showsDefault = true,
         .isFor = OptionFor::Both},
        {.names = "--name",
         .help = "identifier of the table (and of NAME_codes)",
         .valueName = "NAME",
         .group = kOutput,
         .field = &Options::name,
         .needsTable = true,
         .showsDefault = true},
        {.names = "--storage",
         .help = StorageHelp(),
         .valueName = "TARGET|WORDS",
         .group = kOutput,
         .field = &Options::storage,
         .needsTable = true,
         .showsDefault = true,
         .isFor = OptionFor::Both},
        // Written back by its long name, which says more in a command line than -H.
        {.names = "--header,-H",
         .help = "also write a C header that declares the table, its index and their sizes "
                 "(NAME_COUNT, NAME_BYTES ...); the table includes it by its file name",
         .valueName = "FILE",
         .group = kOutput,
         .field = &Options::headerPath,
         .needsTable = true,
         .isFor = OptionFor::Both},
        {.names = "--lookup",
         .help = "add NAME_find(code), which finds a glyph by its code in the index (needs "
                 "--sort)",
         .group = kOutput,
         .field = &Options::lookup,
         .needsTable = true},
        {.names = "--strings",
         .help = "also spell each line of the text in glyphs: NAME_str_N, the indices of its "
                 "characters' glyphs, N counting the lines from 0",
         .group = kOutput,
         .field = &Options::strings,
         .needsTable = true},
        {.names = "--assembler",
         .help = "syntax of a --format hex table: classic (A51, ASEM-51, as31: DB 0CEh) or "
                 "sdas8051 (SDCC's assembler: .db 0xce)",
         .valueName = "SYNTAX",
         .group = kOutput,
         .field = &Options::assembler,
         .needsTable = true,
         .choices = Names(kAssemblerSyntaxes),
         .showsDefault = true,
         .isFor = OptionFor::Both},
        {.names = "--fallback",
         .help = "the C name of an LVGL font that draws the characters this one lacks "
                 "(lv_font_montserrat_14), for --format lvgl",
         .valueName = "FONT",
         .group = kOutput,
         .field = &Options::fallback,
         .needsTable = true,
         .check = FallbackProblem},
        {.names = "--box",
         .help = "the box a u8g2 font keeps each glyph's dots in: ink (the box of its lit dots, "
                 "the smallest), height (from its pen to its advance, the line's whole height, "
                 "for text drawn over a background) or cell (every glyph the whole cell, "
                 "monospaced at the cell's width); default ink, for --format u8g2",
         .valueName = "KIND",
         .group = kOutput,
         .field = &Options::boxes,
         .needsTable = true,
         .choices = Names(kGlyphBoxes)},
        {.names = "--compress",
         .help = "compress an LVGL font's glyphs in LVGL's own run-length code: a smaller font, "
                 "drawn a little more slowly, for 2 or 4 bits a dot; LVGL needs "
                 "LV_USE_FONT_COMPRESSED 1 in lv_conf.h",
         .group = kOutput,
         .field = &Options::compress,
         .needsTable = true},
        {.names = "--preview",
         .help = "draw each glyph from the output bytes read back through the scan mode: "
                 "as comments, or on the terminal with --format none",
         .group = kOutput,
         .field = &Options::preview,
         .isFor = OptionFor::Both},
        {.names = "-o,--output",
         .help = "write to FILE (- for the standard output), replacing it whole only once "
                 "all went well",
         .valueName = "FILE",
         .group = kOutput,
         .field = &Options::outputPath,
         .isFor = OptionFor::Both},
        {.names = "--verbose",
         .help = "say which encoding each --input was read in",
         .group = kOutput,
         .field = &Options::verbose},

        {.names = "--picture",
         .help = "a picture to convert instead of texts: PNG, BMP, GIF, JPEG, or PBM, PGM or "
                 "PPM; again for more, each an entry of the table named after its file",
         .valueName = "FILE",
         .group = kPictures,
         .field = &Options::pictures,
         .isFor = OptionFor::Pictures},
        {.names = "--picture-size",
         .help = "scale each picture to fit in WxH dots (1 to 4096 each way), keeping its "
                 "aspect; default its own size",
         .valueName = "WxH",
         .group = kPictures,
         .field = &Options::pictureSize,
         .check = PictureSizeProblem,
         .isFor = OptionFor::Pictures},
        {.names = "--stretch",
         .help = "scale to --picture-size exactly, not keeping the aspect",
         .group = kPictures,
         .field = &Options::stretch,
         .isFor = OptionFor::Pictures},
        {.names = "--rotate",
         .help = "turn each picture clockwise by so many degrees",
         .valueName = "DEGREES",
         .group = kPictures,
         .field = &Options::rotate,
         .choices = {"0", "90", "180", "270"},
         .showsDefault = true,
         .isFor = OptionFor::Pictures},
        {.names = "--mirror",
         .help = "swap each picture's left and right (after turning it)",
         .group = kPictures,
         .field = &Options::mirror,
         .isFor = OptionFor::Pictures},
        {.names = "--flip",
         .help = "swap each picture's top and bottom (after turning it)",
         .group = kPictures,
         .field = &Options::flip,
         .isFor = OptionFor::Pictures},
        {.names = "--invert",
         .help = "light dots lit, for a picture drawn light on dark (by default dark dots are "
                 "lit); transparent dots stay unlit",
         .group = kPictures,
         .field = &Options::invert,
         .isFor = OptionFor::Pictures},
        {.names = "--dither",
         .help = "how greys become the display's levels: threshold (each dot alone, lit from "
                 "--threshold on), floyd-steinberg, atkinson (each dot's error spread to its "
                 "neighbours) or ordered (an 8x8 Bayer pattern)",
         .valueName = "KIND",
         .group = kPictures,
         .field = &Options::dither,
         .choices = Names(kDitherings),
         .showsDefault = true,
         .isFor = OptionFor::Pictures},
        {.names = "--threshold",
         .help = "the darkness, 0 to 255, from which a dot is lit with --dither threshold in "
                 "black and white",
         .valueName = "N",
         .group = kPictures,
         .field = &Options::threshold,
         .check = ThresholdProblem,
         .showsDefault = true,
         .isFor = OptionFor::Pictures},
    };
}

}  // namespace

// Splits `names` at its commas, in the order written. The results are views into `names` and not
// copies, so they stay valid after the vector is gone. Spaces are not trimmed, so a row must write
// its spellings with bare commas.
std::vector<std::string_view> OptionRow::EachName() const {
    std::vector<std::string_view> each;
    // With "--scan,--layout" the first pass takes the 6 characters of "--scan" and drops 7, comma
    // included. The second finds no comma, so substr takes all 8 characters of "--layout", and
    // nothing is left. An empty `names` gives an empty list.
    for (std::string_view rest = names; !rest.empty();) {
        each.push_back(rest.substr(0, rest.find(',')));
        // The last name has no comma after it, so its size plus one is more than what remains, 9
        // against 8 for "--layout". remove_prefix must not be given more than the view holds,
        // hence the std::min.
        rest.remove_prefix(std::min(rest.size(), each.back().size() + 1));
    }
    return each;
}

// The spelling listed first, so the order within `names` is a choice with an effect: "--header,-H"
// gives "--header", but "-o,--output" gives "-o". Without a comma, find returns npos and substr
// yields the whole name.
std::string_view OptionRow::WrittenName() const { return names.substr(0, names.find(',')); }

// Gives the first spelling with two dashes, not the longest: "-o,--output" gives "--output", and
// "--bpp,--bits-per-dot" gives "--bpp".
std::string_view OptionRow::LongName() const {
    for (const std::string_view name : EachName()) {
        // The view may be returned although the vector it came from is a temporary, because it
        // points at the text of `names`.
        if (name.starts_with("--")) return name;
    }
    // Reached by a row without a two-dash spelling, such as the positional TEXT.
    return WrittenName();
}

std::span<const OptionRow> OptionRows() {
    // Built at the first call, and only once even if threads race to it, as C++ guarantees for a
    // local static. Waiting for that call also avoids depending on the order in which other files'
    // globals are initialized. The vector is const and never rebuilt, so the spans and row
    // pointers given out stay valid until the program's statics are destroyed.
    static const std::vector<OptionRow> rows = MakeRows();
    return rows;
}

// Matches any one spelling in full: "--layout" finds the row of "--scan", while "--lay" finds
// nothing. The result points into the shared table, which GivenOptions::Has relies on for its
// pointer arithmetic.
const OptionRow* FindOptionRow(std::string_view name) {
    // The loop variable has to be a reference: the address of a copy would dangle and would not
    // lie within the table.
    for (const OptionRow& row : OptionRows()) {
        const std::vector<std::string_view> names = row.EachName();
        if (std::ranges::find(names, name) != names.end()) return &row;
    }
    return nullptr;
}

// The longer text behind the --scan option, whose own help only names the choices. It ends without
// a newline.
std::string ScanModesHelp() {
    std::string modes = "Scan modes (--bytes, --bit-order and --negative change them):\n";
    for (const Layout& layout : Layouts()) {
        // Pads the names to a column of 16 so that the labels line up: "ks0108" has 6 characters
        // and gets 10 spaces. A name must not be longer than 16, because the unsigned subtraction
        // would wrap round to a huge count and std::string would throw; one of exactly 16 would
        // touch its label.
        modes +=
            "  " + layout.name + std::string(16 - layout.name.size(), ' ') + layout.label + "\n";
    }
    // For example, a glyph 12 dots wide, stored in rows at one bit a dot, takes 2 bytes a row, and
    // the last 4 dots of the second byte lie past its edge.
    modes +=
        "A byte that reaches past the glyph's right or bottom edge holds blank dots there "
        "(0 bits, or 1 with --negative), as the controllers' memories do.";
    return modes;
}

// Any spelling of an option gives the same answer, since all of them lead to one row. A name that
// no row has counts as not given, so a misspelled name in a caller goes unnoticed.
bool GivenOptions::Has(std::string_view name) const {
    const OptionRow* row = FindOptionRow(name);
    // The row's distance from the start of the table is its index in `rows`: TEXT is 0, --all is
    // 1, --input is 2. `rows` must therefore have an entry for every row of OptionRows(), in the
    // same order. The test of `row` comes first so that a null pointer is never subtracted from.
    return row && rows[static_cast<std::size_t>(row - OptionRows().data())];
}

}  // namespace drelvo
