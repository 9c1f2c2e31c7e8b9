/*
 * Defines the command line of drelvo-cli on top of CLI11. DeclareOptions ties the options to the
 * fields of an Options and takes the permitted names and much of the help from the tables of
 * layouts, writers, storage and encodings, so a new table entry shows up in both. ParseArguments
 * then fills those fields and must run after it, while the Options is still alive. ParseSize and
 * ParseOffset serve twice: as checks during parsing, and later to turn the stored strings into
 * numbers for the job.
 */
#include "options.h"

#include "fonts/open_font.h"
#include "output/layouts.h"
#include "output/storage.h"
#include "output/writers.h"

namespace drelvo::cli {
namespace {

// The two literals are joined at compile time, so DRELVO_VERSION must expand to a string literal.
constexpr const char* kVersion = "drelvo-cli " DRELVO_VERSION;

/// The names of a table's entries, for an option's check and its help.
template <typename Table>
std::vector<std::string> Names(const Table& table) {
    // Copies the names in table order, which is the order the help lists them in. The entries may
    // hold any type that a std::string can be built from.
    std::vector<std::string> names;
    for (const auto& entry : table) names.emplace_back(entry.name);
    return names;
}

}  // namespace

/// The cell that `size` names, "N" or "WxH", each side 8 to 64 dots; nothing for any other.
std::optional<CellSize> ParseSize(const std::string& size) {
    // Reads one side. At most two digits are let through, so std::stoi can neither throw nor
    // overflow; "100" fails by its length, "7" by the range, and "08" counts as 8.
    const auto side = [](std::string_view digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 2 ||
            !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        const int value = std::stoi(std::string(digits));
        if (value < kSmallestCellSide || value > kLargestCellSide) return std::nullopt;
        return value;
    };
    const std::size_t by = size.find('x');
    // Without an x, by is npos and substr takes the whole text, so "16" is read as the width and
    // reused as the height. "12x16" splits into 12 and 16.
    const std::optional<int> width = side(std::string_view(size).substr(0, by));
    // The split is at the first x, so "8x8x8" leaves "8x8" as the height, which is refused. So is
    // "16x", whose height is empty.
    const std::optional<int> height =
        by == std::string::npos ? width : side(std::string_view(size).substr(by + 1));
    if (!width || !height) return std::nullopt;
    return CellSize{*width, *height};
}

/// The offset that `offset` names, "X,Y", each -63 to 63 dots; nothing for any other.
std::optional<GlyphOffset> ParseOffset(const std::string& offset) {
    // Reads one coordinate. The sign is taken off before the digits are counted, so "-63" passes
    // the limit of two; a second sign, as in "+-5", fails the digit test.
    const auto dots = [](std::string_view text) -> std::optional<int> {
        const bool negative = text.starts_with('-');
        if (negative || text.starts_with('+')) text.remove_prefix(1);
        if (text.empty() || text.size() > 2 ||
            !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        const int value = std::stoi(std::string(text));
        // A move by the largest side would push a glyph out of even the largest cell, so the limit
        // is one dot less.
        if (value >= kLargestCellSide) return std::nullopt;
        return negative ? -value : value;
    };
    const std::size_t comma = offset.find(',');
    // Both coordinates are required: "3" is refused here, whereas a single number is a valid size.
    // "1,2,3" fails too, because "2,3" is not a number.
    if (comma == std::string::npos) return std::nullopt;
    const std::optional<int> x = dots(std::string_view(offset).substr(0, comma));
    const std::optional<int> y = dots(std::string_view(offset).substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return GlyphOffset{*x, *y};
}

/// Declares every option of drelvo-cli on `app`, in the groups --help shows.
void DeclareOptions(CLI::App& app, Options& options) {
    // CLI11 accepts options that begin with a slash by default on Windows. Turning that off lets a
    // path or a TEXT with a leading slash through as a plain value.
    app.allow_windows_style_options(false);
    app.get_formatter()->column_width(30);
    // The help gathers options whose group strings are equal, so the headings are kept in
    // variables rather than typed at each option.
    const std::string kInput = "What to convert";
    const std::string kSelection = "Which characters (with --all or --input)";
    const std::string kFont = "Font and LCD";
    const std::string kOutput = "Output";

    // A name without dashes makes this positional. It is not marked as required, because --input
    // and --list-faces work without it; UsageProblem asks for it when neither is given.
    app.add_option("TEXT", options.text,
                   "the character to convert (the whole text goes into the comment); with "
                   "--all, the text whose every character is converted")
        ->type_name("")
        ->group(kInput);
    app.add_flag("--all", options.all, "convert every character of TEXT, as one table")
        ->group(kInput);
    // An option bound to a vector would otherwise swallow the plain arguments after it. With one
    // value per --input, "--input a.txt TEXT" still leaves TEXT for the positional.
    app.add_option("--input", options.inputs,
                   "convert every character of a text file (- for the standard input); "
                   "may be given again")
        ->type_name("FILE")
        ->allow_extra_args(false)
        ->group(kInput);
    std::vector<std::string> inputEncodings = Names(kTextEncodings);
    // The table of encodings has no entry for auto, so it is added for the check alone.
    // JobFromOptions has to test for it before it looks the name up.
    inputEncodings.insert(inputEncodings.begin(), "auto");
    // The transform both checks a name and rewrites it to the table's spelling, which later exact
    // comparisons rely on. capture_default_str puts the field's present value into the help, so
    // the Options passed in must already hold its defaults.
    app.add_option("--input-encoding", options.inputEncoding,
                   "encoding of the --input files; auto takes valid UTF-8 as UTF-8, "
                   "anything else as GBK")
        ->type_name("ENCODING")
        ->transform(CLI::IsMember(inputEncodings, CLI::ignore_case))
        ->capture_default_str()
        ->group(kInput);
    app.add_option("--encoding", options.encoding, "encoding of TEXT and of the output")
        ->type_name("ENCODING")
        ->transform(CLI::IsMember(Names(kTextEncodings), CLI::ignore_case))
        ->capture_default_str()
        ->group(kInput);

    // The three selection flags write straight into options.selection, which JobFromOptions copies
    // whole.
    app.add_flag("--skip-ascii", options.selection.skipAscii,
                 "leave out printable ASCII, for firmware with an ASCII font of its own")
        ->group(kSelection);
    app.add_flag("--unique", options.selection.unique,
                 "keep each character once, where it is first seen")
        ->group(kSelection);
    app.add_flag("--sort", options.selection.sortByCode,
                 "order the glyphs by code, so firmware can binary-search NAME_codes")
        ->group(kSelection);
    // The kind is kept as a name in options.codes, outside the selection, until JobFromOptions
    // looks up its value.
    app.add_option("--code", options.codes,
                   "codes in NAME_codes and the comments: gbk (GBK code; the Unicode code "
                   "point of a character GBK lacks, from a Unicode font) or unicode (every "
                   "character's code point)")
        ->type_name("KIND")
        ->transform(CLI::IsMember(Names(kIndexCodes), CLI::ignore_case))
        ->capture_default_str()
        ->group(kSelection);
    app.add_flag("--skip-missing", options.skipMissing,
                 "leave out, with a warning, characters the font cannot give (by default "
                 "they fail the run)")
        ->group(kSelection);

    // Nothing here tests whether the file exists, so a wrong path passes the parser and shows up
    // when the font is opened, as a failure rather than a usage error.
    app.add_option("--font", options.fontPath,
                   "font file: an HZK grid (default: HZK16 in this program's folder), a GNU "
                   "Unifont .hex file, or any "
                   "TrueType, OpenType, BDF or PCF font, told apart by their content")
        ->type_name("PATH")
        ->group(kFont);
    // The empty second argument gives the check no description, so it adds nothing to the help.
    app.add_option("--face", options.face, "which face of a font collection (.ttc), from 0")
        ->type_name("N")
        ->check(FaceNumberProblem, "")
        ->group(kFont);
    app.add_option("--list-faces", options.listFaces,
                   "list the faces of a font file (a .ttc has several) with their family, style "
                   "and sizes, and exit")
        ->type_name("FONT")
        ->group(kFont);
    app.add_option("--size", options.size,
                   "glyph size in dots, N or WxH, 8 to 64: the cell size of an HZK font file "
                   "(12 for HZK12's 24-byte cells)")
        ->type_name("SIZE")
        ->check(
            [](const std::string& size) {
                // CLI11 reads an empty string as a pass and any other as the text of the error.
                return ParseSize(size) ? std::string()
                                       : size + " is not N or WxH with sides of 8 to 64 dots";
            },
            "")
        ->capture_default_str()
        ->group(kFont);
    app.add_option("--offset", options.offset,
                   "move every glyph X dots right and Y down inside its cell (negative: left, "
                   "up); dots moved out of the cell are left out, with a warning")
        ->type_name("X,Y")
        ->check(
            [](const std::string& offset) {
                return ParseOffset(offset) ? std::string()
                                           : offset + " is not X,Y with each -63 to 63 dots";
            },
            "")
        ->capture_default_str()
        ->group(kFont);
    app.add_option("--widths", options.widths,
                   "cell (every glyph the whole cell) or proportional (each as wide as the "
                   "font's advance, at the cell's left, with NAME_widths)")
        ->type_name("KIND")
        ->transform(CLI::IsMember(Names(kGlyphWidths), CLI::ignore_case))
        ->capture_default_str()
        ->group(kFont);
    app.add_option("--ascii-font", options.asciiFontPath,
                   "take printable ASCII from this font instead, such as half-width letters "
                   "from a .hex or bitmap font beside an HZK grid's full-width ones")
        ->type_name("PATH")
        ->group(kFont);
    // Both spellings are one option and write to the same field.
    app.add_option("--scan,--layout", options.layout,
                   "LCD scan mode, the layout of the bytes (see below)")
        ->type_name("MODE")
        ->transform(CLI::IsMember(Names(Layouts()), CLI::ignore_case))
        ->capture_default_str()
        ->group(kFont);
    std::string directions = "how the scan mode's dots form bytes: ";
    for (const NamedDirection& direction : ByteDirections()) {
        // The first entry is recognised by its direction and gets no comma before it. This needs
        // the directions in the table to differ from one another.
        if (direction.direction != ByteDirections().front().direction) directions += ", ";
        directions += std::string(direction.name) + " (" + std::string(direction.label) + ")";
    }
    // No default is shown, because an unset field means that the scan mode keeps its own
    // direction. The bit order below works the same way.
    app.add_option("--bytes", options.bytes, directions)
        ->type_name("DIRECTION")
        ->transform(CLI::IsMember(Names(ByteDirections()), CLI::ignore_case))
        ->group(kFont);
    app.add_option("--bit-order", options.bitOrder,
                   "which bit holds a byte's first (leftmost or topmost) dot: msb or lsb")
        ->type_name("ORDER")
        ->transform(CLI::IsMember(Names(BitOrders()), CLI::ignore_case))
        ->group(kFont);
    app.add_flag("--negative", options.negative, "negative image: a lit dot is 0")->group(kFont);
    std::string modes = "Scan modes (--bytes, --bit-order and --negative change them):\n";
    for (const Layout& layout : Layouts()) {
        // Pads the names to 16 columns: a name of 10 characters gets 6 spaces. A name must not
        // exceed 16, or the unsigned subtraction would wrap to a huge count and the string's
        // constructor would throw.
        modes +=
            "  " + layout.name + std::string(16 - layout.name.size(), ' ') + layout.label + "\n";
    }
    modes +=
        "A byte that reaches past the glyph's right or bottom edge holds blank dots there "
        "(0 bits, or 1 with --negative), as the controllers' memories do.";
    // The footer is printed after the options, where the help of --scan points with "see below".
    app.footer(modes);

    // "C" is stored as "c", the spelling that DeclarationsProblem compares with.
    app.add_option("--format", options.format,
                   "output format: c, hex (assembler DB lines), bin (the bytes alone, for a "
                   "font image in flash), or none (only --preview)")
        ->type_name("FORMAT")
        ->transform(CLI::IsMember(Names(Writers()), CLI::ignore_case))
        ->capture_default_str()
        ->group(kOutput);
    // The parser takes any text here; UsageProblem decides whether it can be a C identifier.
    app.add_option("--name", options.name, "identifier of the table (and of NAME_codes)")
        ->type_name("NAME")
        ->capture_default_str()
        ->group(kOutput);
    std::string storageHelp =
        "where the table is kept: a target, or the words to put before its "
        "element type (\"\" for none). Targets:";
    for (const Storage& storage : StoragePresets()) {
        storageHelp += "\n  " + std::string(storage.name) + ": " + std::string(storage.label) +
                       " (" + std::string(storage.words) + ")";
    }
    // There is no list of permitted values, since free words are allowed besides the targets.
    // UsageProblem refuses control characters and the marks of block comments, and StorageWords
    // tells a target from words.
    app.add_option("--storage", options.storage, storageHelp)
        ->type_name("TARGET|WORDS")
        ->capture_default_str()
        ->group(kOutput);
    // The value is a path, but the job receives only its last part for the #include.
    app.add_option("-H,--header", options.headerPath,
                   "also write a C header that declares the table, its index and their sizes "
                   "(NAME_COUNT, NAME_BYTES ...); the table includes it by its file name")
        ->type_name("FILE")
        ->group(kOutput);
    app.add_flag("--lookup", options.lookup,
                 "add NAME_find(code), which finds a glyph by its code in the index (needs "
                 "--sort)")
        ->group(kOutput);
    app.add_flag("--strings", options.strings,
                 "also spell each line of the text in glyphs: NAME_str_N, the indices of its "
                 "characters' glyphs, N counting the lines from 0")
        ->group(kOutput);
    app.add_option("--assembler", options.assembler,
                   "syntax of a --format hex table: classic (A51, ASEM-51, as31: DB 0CEh) or "
                   "sdas8051 (SDCC's assembler: .db 0xce)")
        ->type_name("SYNTAX")
        ->transform(CLI::IsMember(Names(kAssemblerSyntaxes), CLI::ignore_case))
        ->capture_default_str()
        ->group(kOutput);
    app.add_flag("--preview", options.preview,
                 "draw each glyph from the output bytes read back through the scan mode: "
                 "as comments, or on the terminal with --format none")
        ->group(kOutput);
    // A dash is stored as it stands and turned into an unset path by CheckedOptions.
    app.add_option("-o,--output", options.outputPath,
                   "write to FILE (- for the standard output), replacing it whole only once "
                   "all went well")
        ->type_name("FILE")
        ->group(kOutput);
    app.add_flag("--verbose", options.verbose, "say which encoding each --input was read in")
        ->group(kOutput);
    // CLI11 ends the parse for these two by throwing, with types derived from ParseError, so
    // whoever catches that meets them as well as real errors.
    app.set_version_flag("--version", kVersion, "print the version and exit");
    app.set_help_flag("-h,--help", "print this help and exit");
}

void ParseArguments(CLI::App& app, const std::vector<std::string>& args) {
    // This overload of parse takes its arguments from the back of the vector, so they must be in
    // reverse order, and it uses the vector up. The copy serves both needs and leaves args
    // untouched.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
}

}  // namespace drelvo::cli
