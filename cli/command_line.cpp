#include "command_line.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <system_error>

#include "conversion.h"
#include "file_system.h"
#include "font_location.h"
#include "gbk_text.h"
#include "glyph_error.h"
#include "glyph_table.h"
#include "input_texts.h"
#include "messages.h"
#include "open_font.h"
#include "program_entry.h"
#include "terminal_art.h"
#include "text_characters.h"

namespace drelvo::cli {
namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr const char* kVersion = "drelvo-cli " DRELVO_VERSION;

/// The names of a table's entries, for an option's check and its help.
template <typename Table>
std::vector<std::string> Names(const Table& table) {
    std::vector<std::string> names;
    for (const auto& entry : table) names.emplace_back(entry.name);
    return names;
}

struct Options {
    const Layout* layout = nullptr;
    std::optional<Layout> customLayout;   ///< when --bytes, --bit-order or --negative change it
    CellSize cell = kHzk16Cell;           ///< --size
    int face = 0;                         ///< --face, of a font collection
    const Writer* writer = nullptr;       ///< nullptr for --format none
    std::optional<std::string> fontPath;  ///< native, as given
    TextEncoding encoding = TextEncoding::Utf8;
    std::optional<std::string> text;
    bool all = false;
    std::vector<std::string> inputs;
    std::string inputEncoding = "auto";
    Selection selection;
    bool skipMissing = false;
    bool preview = false;
    bool verbose = false;
    std::string name = "font";
    std::string storage = "const";
    std::optional<std::string> outputPath;

    bool Batch() const { return all || !inputs.empty(); }
};

/// Where the run's text goes: the standard output, or the file of -o, which takes its place
/// whole only when all went well. Every failure is reported once, and nothing more is written
/// after it.
class Destination {
  public:
    Destination(std::optional<std::string> outputPath, std::ostream& out, std::ostream& err)
        : m_outputPath(std::move(outputPath)), m_out(out), m_err(err) {}

    /// Opens the file of -o; false, with a message, when it cannot be.
    bool Open() {
        if (!m_outputPath) return true;
        try {
            m_file.emplace(*m_outputPath);
            return true;
        } catch (const std::system_error& error) {
            return Fail(error.what());
        }
    }

    void Write(std::string_view piece) {
        if (m_failed) return;
        if (m_file) {
            try {
                m_file->Write(piece);
            } catch (const std::system_error& error) {
                Fail(error.what());
            }
            return;
        }
        errno = 0;
        m_out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        if (!m_out) FailOnStandardOutput();
    }

    /// True when everything written has arrived; false, with a message, otherwise.
    bool Finish() {
        if (m_failed) return false;
        if (m_file) {
            try {
                m_file->Commit();
                return true;
            } catch (const std::system_error& error) {
                return Fail(error.what());
            }
        }
        errno = 0;
        m_out.flush();
        if (!m_out) FailOnStandardOutput();
        return !m_failed;
    }

    /// The whole of a short text.
    bool WriteAll(std::string_view text) {
        if (!Open()) return false;
        Write(text);
        return Finish();
    }

  private:
    bool Fail(std::string_view message) {
        m_failed = true;
        Report(m_err, message);
        return false;
    }
    void FailOnStandardOutput() {
        const int error = errno;
        Fail(std::string("cannot write to the standard output: ") +
             (error != 0 ? std::strerror(error) : "write error"));
    }

    std::optional<std::string> m_outputPath;
    std::ostream& m_out;
    std::ostream& m_err;
    std::optional<OutputFile> m_file;
    bool m_failed = false;
};

/// What a run gives: the text to write, or the exit status of a failure already reported.
struct Outcome {
    std::string text;
    int status = 0;
};

Outcome Failed(std::ostream& err, std::string_view message) {
    Report(err, message);
    return {{}, kFailure};
}

std::string FontPathOf(const Options& options) {
    return options.fontPath ? *options.fontPath : FontFilePath(ProgramFolder());
}

/// The output's text in its encoding; TEXT and messages are UTF-8 on the terminal.
std::string InOutputEncoding(std::string gbk, const Options& options) {
    return options.encoding == TextEncoding::Gbk ? gbk : Utf8FromGbk(gbk);
}

void ReportOpeningWarning(const FontSource& font, std::ostream& err) {
    if (!font.OpeningWarning().empty()) {
        Report(err, "warning: " + font.Path() + ": " + font.OpeningWarning());
    }
}

/// One character is what a TEXT of more gives without --all: the first, the rest going only
/// into the comment. Said, so that a user who meant them all learns of --all.
void WarnOfTextBeyondTheFirstCharacter(std::string_view text, TextEncoding encoding,
                                       std::ostream& err) {
    const std::vector<TextCharacter> characters = TextCharacters(text, encoding);
    if (characters.size() < 2) return;
    Report(err, "warning: TEXT has " + std::to_string(characters.size()) +
                    " characters and only the first is converted (--all converts every one)");
}

/// What one glyph gives: the writer's `written` text, already in the output's encoding (with
/// the glyph drawn under it for --preview), or for --format none `caption` and the glyph on
/// the terminal. The glyph is drawn from `bytes` read back through the layout, so a wrong
/// layout shows.
Outcome OneGlyphOutput(const Options& options, std::string written, const std::string& caption,
                       std::span<const std::uint8_t> bytes) {
    const Bitmap readBack =
        options.layout->readBack(bytes, options.cell.width, options.cell.height);
    if (!options.writer) return {caption + "\n" + TerminalArt(readBack, options.encoding)};
    if (!options.writer->text) return {std::move(written)};
    if (options.preview) return {written + "\r\n" + options.writer->writeArt(readBack, "\r\n")};
    return {written + '\n'};
}

/// The first character of a UTF-8 TEXT that code page 936 lacks in part, from a font that
/// finds its characters by code point; nothing when there is no such font (none given, or a
/// missing one, or an HZK grid), so the caller reports the TEXT. The comment holds TEXT as
/// given.
std::optional<Outcome> ConvertOneByCodePoint(const Options& options, std::ostream& err) {
    const std::string& text = *options.text;
    if (!options.fontPath || !IsUtf8(text)) return std::nullopt;
    std::unique_ptr<FontSource> font;
    try {
        font = OpenFont(*options.fontPath, options.cell, options.face);
    } catch (const GlyphError& error) {
        // A font that is there but cannot serve (a size or face it lacks) says why.
        if (error.cause() == GlyphError::Cause::FontMissing) return std::nullopt;
        return Failed(err, FontOpeningMessage(error, *options.fontPath));
    }
    if (!font->FindsByCodePoint()) return std::nullopt;

    // The first character as it stands, a control character too, as for any TEXT.
    TextCharacter character;
    character.utf8 =
        std::string_view(text).substr(0, Utf8SequenceLength(static_cast<std::uint8_t>(text[0])));
    character.codePoint = CodePointOfUtf8(character.utf8);
    try {
        character.gbk = CharacterBytes(GbkFromUtf8(character.utf8));
    } catch (const GlyphError&) {
    }
    const GlyphCode code = *CodeOf(character, IndexCodes::Gbk);
    const std::string shown = Shown(character, code);
    std::optional<FontGlyph> glyph;
    try {
        glyph = font->GlyphOfCodePoint(character.codePoint);
    } catch (const GlyphError& error) {
        return Failed(err, shown + ": " + error.what());
    }
    WarnOfTextBeyondTheFirstCharacter(text, TextEncoding::Utf8, err);
    if (glyph->clipped) Report(err, ClippedWarning(shown, options.cell));
    std::vector<std::uint8_t> bytes;
    options.layout->layOut(glyph->bitmap, bytes);
    const Writer& writer = options.writer ? *options.writer : Writers()[0];
    return OneGlyphOutput(options, writer.write(text, bytes),
                          character.utf8.String() + " " + CodeText(code), bytes);
}

// One character, as drelvo-cli has always printed it.
Outcome ConvertOne(const Options& options, std::ostream& err) {
    std::string text;
    try {
        if (options.encoding == TextEncoding::Gbk) {
            Utf8FromGbk(*options.text);  // only a check: bytes that are not GBK are refused
            text = *options.text;
        } else {
            text = GbkFromUtf8(*options.text);
        }
    } catch (const GlyphError& error) {
        // A character that code page 936 lacks can still come from a Unicode font.
        if (error.cause() == GlyphError::Cause::NotInCodePage936) {
            if (std::optional<Outcome> outcome = ConvertOneByCodePoint(options, err)) {
                return *outcome;
            }
        }
        return Failed(err, std::string("TEXT: ") + error.what());
    }
    const std::string fontPath = FontPathOf(options);
    // The native path is UTF-8, as the terminal is, so it is shown as it is.
    const std::string& shownFontPath = fontPath;

    const Writer& writer = options.writer ? *options.writer : Writers()[0];
    std::unique_ptr<FontSource> font;
    try {
        font = OpenFont(fontPath, options.cell, options.face);
    } catch (const GlyphError& error) {
        return Failed(err, FontOpeningMessage(error, shownFontPath));
    }
    ReportOpeningWarning(*font, err);
    const Conversion conversion = drelvo::Convert(text, *font, *options.layout, writer);
    if (conversion.failure) {
        return Failed(err, FailureMessage(conversion, shownFontPath, options.cell));
    }
    WarnOfTextBeyondTheFirstCharacter(text, TextEncoding::Gbk, err);
    if (conversion.glyph->cutShort) {
        Report(err, CutShortWarning(conversion.character.code, CharacterForMessage(conversion),
                                    shownFontPath, options.cell));
    }
    if (conversion.glyph->clipped) {
        Report(err, ClippedWarning(CharacterForMessage(conversion), options.cell));
    }
    const std::string caption =
        InOutputEncoding(conversion.input.substr(0, FirstCharacterLength(conversion.input)) + " " +
                             conversion.character.codeText,
                         options);
    return OneGlyphOutput(
        options, writer.text ? InOutputEncoding(conversion.text, options) : conversion.text,
        caption, conversion.bytes);
}

// Every character of TEXT (--all) and of the --input files, as one table.
int ConvertMany(const Options& options, std::istream& in, Destination& destination,
                std::ostream& err) {
    InputRequest request;
    if (options.all) request.text = options.text;
    request.textEncoding = options.encoding;
    request.files = options.inputs;
    if (options.inputEncoding != "auto") {
        request.fileEncoding =
            options.inputEncoding == "gbk" ? TextEncoding::Gbk : TextEncoding::Utf8;
    }
    request.selection = options.selection;
    request.verbose = options.verbose;
    std::optional<InputTexts> sources = ReadInputTexts(request, in, err);
    if (!sources) return kFailure;
    std::vector<TextCharacter> characters = std::move(sources->characters);
    SortByCode(characters, options.selection);

    const std::string fontPath = FontPathOf(options);
    GlyphTable table;
    std::string fontDescription;
    try {
        const std::unique_ptr<FontSource> font =
            OpenFont(fontPath, options.cell, options.face, FontReading::WholeGrid);
        fontDescription = font->Description();
        ReportOpeningWarning(*font, err);
        table = BuildTable(std::move(characters), *font, options.cell, *options.layout,
                           options.selection.codes);
    } catch (const GlyphError& error) {
        Report(err, FontOpeningMessage(error, fontPath));
        return kFailure;
    }

    const std::string skipped = options.skipMissing ? "warning: " : "";
    for (const GlyphProblem& problem : table.problems) {
        Report(err, skipped + Place(table.CharacterOf(problem).at, sources->names) +
                        ProblemMessage(table, problem) + (options.skipMissing ? "; left out" : ""));
    }
    if (!table.problems.empty() && !options.skipMissing) {
        Report(err, std::to_string(table.problems.size()) +
                        (table.problems.size() == 1 ? " character has" : " characters have") +
                        " no glyph; nothing was written (--skip-missing leaves them out)");
        return kFailure;
    }
    for (const TableGlyph& glyph : table.glyphs) {
        if (glyph.cutShort) {
            Report(err, Place(table.CharacterOf(glyph).at, sources->names) +
                            CutShortWarning(DecodeCharacter(table.CharacterOf(glyph).gbk).code,
                                            Shown(table.CharacterOf(glyph), glyph.code), fontPath,
                                            options.cell));
        }
        if (glyph.clipped) {
            Report(err,
                   Place(table.CharacterOf(glyph).at, sources->names) +
                       ClippedWarning(Shown(table.CharacterOf(glyph), glyph.code), options.cell));
        }
    }
    if (table.glyphs.empty()) {
        Report(err, "nothing to convert: no character is left to make a glyph of");
        return kFailure;
    }
    const auto codePoints = std::ranges::count_if(
        table.glyphs, [](const TableGlyph& glyph) { return glyph.code.isCodePoint; });
    // Only the C table has an index (NAME_codes) where the two kinds could be confused.
    const bool indexed = options.writer != nullptr && options.writer->name == "c";
    if (indexed && options.selection.codes == IndexCodes::Gbk && codePoints > 0 &&
        static_cast<std::size_t>(codePoints) < table.glyphs.size()) {
        // GBK codes and code points are numbers of two kinds: they may meet in one index.
        Report(err, "warning: " + std::to_string(codePoints) +
                        (codePoints == 1 ? " character that code page 936 lacks goes by its"
                                         : " characters that code page 936 lacks go by their") +
                        " Unicode code point, the others by their GBK code; --code unicode "
                        "gives every glyph its code point");
    }
    if (!destination.Open()) return kFailure;

    if (!options.writer) {
        std::string art;
        for (std::size_t n = 0; n < table.glyphs.size(); ++n) {
            const TableGlyph& glyph = table.glyphs[n];
            const TextCharacter& character = table.CharacterOf(glyph);
            const std::string_view shown =
                options.encoding == TextEncoding::Utf8 ? character.utf8 : character.gbk;
            art += std::to_string(n) + ": " + (shown.empty() ? "" : std::string(shown) + " ") +
                   CodeText(glyph.code) + "\n";
            art += TerminalArt(
                options.layout->readBack(table.BytesOf(n), table.cell.width, table.cell.height),
                options.encoding);
            destination.Write(art);
            art.clear();
        }
        return destination.Finish() ? 0 : kFailure;
    }
    TableStyle style;
    style.name = options.name;
    style.storage = options.storage;
    style.encoding = options.encoding;
    style.preview = options.preview;
    const std::string shownFontPath =
        options.encoding == TextEncoding::Gbk ? DisplayPath(fontPath) : OneLine(fontPath);
    style.font = shownFontPath + " (" + fontDescription + ")";
    options.writer->writeTable(table, style,
                               [&](std::string_view piece) { destination.Write(piece); });
    return destination.Finish() ? 0 : kFailure;
}

/// The usage errors that the parser cannot see: options that need others.
std::optional<std::string> UsageProblem(const Options& options, const CLI::App& app) {
    if (!options.text && options.inputs.empty()) return "TEXT is required";
    if (options.all && !options.text) return "--all needs a TEXT to take the characters of";
    if (options.text && !options.inputs.empty() && !options.all) {
        return "a TEXT with --input needs --all, to say that its characters join the files'";
    }
    if (!options.Batch()) {
        for (const char* batchOnly : {"--name", "--storage", "--skip-ascii", "--unique", "--sort",
                                      "--code", "--skip-missing"}) {
            if (app.count(batchOnly) > 0) {
                return std::string(batchOnly) + " needs --all or --input (one character " +
                       "without them gives the one-glyph text)";
            }
        }
    }
    if (app.count("--input-encoding") > 0 && options.inputs.empty()) {
        return "--input-encoding needs --input";
    }
    if (!IsTableName(options.name) || !IsTableName(options.name + "_codes")) {
        return "--name: " + options.name + " is not a C identifier (or it is a keyword of C)";
    }
    if (std::ranges::any_of(
            options.storage,
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }) ||
        options.storage.find("/*") != std::string::npos ||
        options.storage.find("*/") != std::string::npos) {
        return "--storage: the words must stand on one line, without comments";
    }
    if (options.writer && !options.writer->text && options.preview) {
        return "--preview draws in comments, which --format " + std::string(options.writer->name) +
               " has not; --format none shows the glyphs on the terminal";
    }
    if (!options.writer && !options.preview) {
        return "--format none writes no bytes; add --preview to see the glyphs";
    }
    return std::nullopt;
}

/// The option values that name an entry of a table, as the parser takes them.
struct TableChoices {
    std::string layout = "ks0108";
    std::string size = "16";              ///< --size: N or WxH
    std::optional<std::string> bytes;     ///< --bytes
    std::optional<std::string> bitOrder;  ///< --bit-order
    bool negative = false;
    std::string writer = "c";
    std::string encoding = "utf-8";
    std::string codes = "gbk";  ///< --code
};

/// The cell that `size` names, "N" or "WxH", each side 8 to 64 dots; nothing for any other.
std::optional<CellSize> ParseSize(const std::string& size) {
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
    const std::optional<int> width = side(std::string_view(size).substr(0, by));
    const std::optional<int> height =
        by == std::string::npos ? width : side(std::string_view(size).substr(by + 1));
    if (!width || !height) return std::nullopt;
    return CellSize{*width, *height};
}

/// Declares every option of drelvo-cli on `app`, in the groups --help shows.
void DeclareOptions(CLI::App& app, Options& options, TableChoices& choices) {
    app.get_formatter()->column_width(30);
    const std::string kInput = "What to convert";
    const std::string kSelection = "Which characters (with --all or --input)";
    const std::string kFont = "Font and LCD";
    const std::string kOutput = "Output";

    app.add_option("TEXT", options.text,
                   "the character to convert (the whole text goes into the comment); with "
                   "--all, the text whose every character is converted")
        ->type_name("")
        ->group(kInput);
    app.add_flag("--all", options.all, "convert every character of TEXT, as one table")
        ->group(kInput);
    app.add_option("--input", options.inputs,
                   "convert every character of a text file (- for the standard input); "
                   "may be given again")
        ->type_name("FILE")
        ->allow_extra_args(false)
        ->group(kInput);
    app.add_option("--input-encoding", options.inputEncoding,
                   "encoding of the --input files; auto takes valid UTF-8 as UTF-8, "
                   "anything else as GBK")
        ->type_name("ENCODING")
        ->transform(CLI::IsMember({"auto", "utf-8", "gbk"}, CLI::ignore_case))
        ->capture_default_str()
        ->group(kInput);
    app.add_option("--encoding", choices.encoding, "encoding of TEXT and of the output")
        ->type_name("ENCODING")
        ->transform(CLI::IsMember({"utf-8", "gbk"}, CLI::ignore_case))
        ->capture_default_str()
        ->group(kInput);

    app.add_flag("--skip-ascii", options.selection.skipAscii,
                 "leave out printable ASCII, for firmware with an ASCII font of its own")
        ->group(kSelection);
    app.add_flag("--unique", options.selection.unique,
                 "keep each character once, where it is first seen")
        ->group(kSelection);
    app.add_flag("--sort", options.selection.sortByCode,
                 "order the glyphs by code, so firmware can binary-search NAME_codes")
        ->group(kSelection);
    app.add_option("--code", choices.codes,
                   "codes in NAME_codes and the comments: gbk (GBK code; the Unicode code "
                   "point of a character GBK lacks, from a Unicode font) or unicode (every "
                   "character's code point)")
        ->type_name("KIND")
        ->transform(CLI::IsMember({"gbk", "unicode"}, CLI::ignore_case))
        ->capture_default_str()
        ->group(kSelection);
    app.add_flag("--skip-missing", options.skipMissing,
                 "leave out, with a warning, characters the font cannot give (by default "
                 "they fail the run)")
        ->group(kSelection);

    app.add_option("--font", options.fontPath,
                   "font file: an HZK grid (default: HZK16 in this program's folder), a GNU "
                   "Unifont .hex file, or any "
                   "TrueType, OpenType, BDF or PCF font, told apart by their content")
        ->type_name("PATH")
        ->group(kFont);
    app.add_option("--face", options.face, "which face of a font collection (.ttc), from 0")
        ->type_name("N")
        ->check(
            [](const std::string& face) {
                return !face.empty() && face[0] != '-' ? std::string()
                                                       : face + " is not a face number (0 or more)";
            },
            "N")
        ->group(kFont);
    app.add_option("--size", choices.size,
                   "glyph size in dots, N or WxH, 8 to 64: the cell size of an HZK font file "
                   "(12 for HZK12's 24-byte cells)")
        ->type_name("SIZE")
        ->check(
            [](const std::string& size) {
                return ParseSize(size) ? std::string()
                                       : size + " is not N or WxH with sides of 8 to 64 dots";
            },
            "SIZE")
        ->capture_default_str()
        ->group(kFont);
    app.add_option("--scan", choices.layout, "LCD scan mode: the order of the bytes (see below)")
        ->type_name("MODE")
        ->transform(CLI::IsMember(Names(Layouts()), CLI::ignore_case))
        ->capture_default_str()
        ->group(kFont);
    app.add_option("--bytes", choices.bytes,
                   "how the scan mode's dots form bytes: rows (horizontal bytes row by row), "
                   "columns (vertical bytes column by column), pages (vertical bytes in pages "
                   "of 8 rows), strips (horizontal bytes in strips of 8 columns)")
        ->type_name("DIRECTION")
        ->transform(CLI::IsMember({"rows", "columns", "pages", "strips"}, CLI::ignore_case))
        ->group(kFont);
    app.add_option("--bit-order", choices.bitOrder,
                   "which bit holds a byte's first (leftmost or topmost) dot: msb or lsb")
        ->type_name("ORDER")
        ->transform(CLI::IsMember({"msb", "lsb"}, CLI::ignore_case))
        ->group(kFont);
    app.add_flag("--negative", choices.negative, "negative image: a lit dot is 0")->group(kFont);
    std::string modes = "Scan modes (--bytes, --bit-order and --negative change them):\n";
    for (const Layout& layout : Layouts()) {
        modes +=
            "  " + layout.name + std::string(16 - layout.name.size(), ' ') + layout.label + "\n";
    }
    modes +=
        "A byte that reaches past the glyph's right or bottom edge holds blank dots there "
        "(0 bits, or 1 with --negative), as the controllers' memories do.";
    app.footer(modes);

    std::vector<std::string> formats = Names(Writers());
    formats.emplace_back("none");
    app.add_option("--format", choices.writer,
                   "output format: c, hex (assembler DB lines), bin (the bytes alone, for a "
                   "font image in flash), or none (only --preview)")
        ->type_name("FORMAT")
        ->transform(CLI::IsMember(formats, CLI::ignore_case))
        ->capture_default_str()
        ->group(kOutput);
    app.add_option("--name", options.name, "identifier of the table (and of NAME_codes)")
        ->type_name("NAME")
        ->capture_default_str()
        ->group(kOutput);
    app.add_option("--storage", options.storage,
                   "words before the table's element type: __code for SDCC, \"const PROGMEM\" "
                   "for avr-gcc, \"\" for none")
        ->type_name("WORDS")
        ->capture_default_str()
        ->group(kOutput);
    app.add_flag("--preview", options.preview,
                 "draw each glyph from the output bytes read back through the scan mode: "
                 "as comments, or on the terminal with --format none")
        ->group(kOutput);
    app.add_option("-o,--output", options.outputPath,
                   "write to FILE (- for the standard output), replacing it whole only once "
                   "all went well")
        ->type_name("FILE")
        ->group(kOutput);
    app.add_flag("--verbose", options.verbose, "say which encoding each --input was read in")
        ->group(kOutput);
    app.set_version_flag("--version", kVersion, "print the version and exit");
    app.set_help_flag("-h,--help", "print this help and exit");
}

}  // namespace

namespace {

int RunOrFail(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, ArgumentText argumentText) {
    CLI::App app{
        "Prints the dot matrices of characters from a font (an HZK grid, 16x16 unless --size, "
        "or a TrueType, OpenType, BDF, PCF or Unifont font) as C arrays, assembler DB lines or "
        "raw bytes, laid out for an LCD's scan mode: one character, or every character of "
        "texts and files as one table.",
        "drelvo-cli"};
    // Options are written the same on every system; on Windows, "/usr/..." is a path too.
    app.allow_windows_style_options(false);
    Options options;
    TableChoices choices;
    DeclareOptions(app, options, choices);

    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return Destination(std::nullopt, out, err).WriteAll(app.help()) ? 0 : kFailure;
    } catch (const CLI::CallForVersion& version) {
        return Destination(std::nullopt, out, err).WriteAll(std::string(version.what()) + '\n')
                   ? 0
                   : kFailure;
    } catch (const CLI::ParseError& error) {
        Report(err, std::string(error.what()) + " (see drelvo-cli --help)");
        return kUsageError;
    }
    if (options.outputPath == "-") options.outputPath.reset();  // as most tools take it
    options.cell = *ParseSize(choices.size);
    options.layout = FindLayout(choices.layout);
    LayoutRule rule = options.layout->rule;
    if (choices.bytes) {
        for (const auto direction : {ByteDirection::Rows, ByteDirection::Columns,
                                     ByteDirection::Pages, ByteDirection::Strips}) {
            if (DirectionName(direction) == *choices.bytes) rule.direction = direction;
        }
        rule.firstByteOfRowReversed = false;  // the Dias wiring belongs to its rows
    }
    if (choices.bitOrder) {
        rule.bitOrder = *choices.bitOrder == "lsb" ? BitOrder::LsbFirst : BitOrder::MsbFirst;
    }
    rule.negative = rule.negative || choices.negative;
    if (rule != options.layout->rule) {
        options.customLayout = CustomLayout(rule);
        options.layout = &*options.customLayout;
    }
    options.writer = FindWriter(choices.writer);
    options.encoding = choices.encoding == "gbk" ? TextEncoding::Gbk : TextEncoding::Utf8;
    options.selection.codes = choices.codes == "unicode" ? IndexCodes::Unicode : IndexCodes::Gbk;
    if (const std::optional<std::string> problem = UsageProblem(options, app)) {
        Report(err, *problem + " (see drelvo-cli --help)");
        return kUsageError;
    }
    if (argumentText == ArgumentText::Unicode && options.encoding == TextEncoding::Gbk &&
        options.text) {
        try {
            options.text = GbkFromUtf8(*options.text);
        } catch (const GlyphError& error) {
            return Failed(err, std::string("TEXT: ") + error.what()).status;
        }
    }
    SetConsoleTextEncoding(out, options.encoding);
    if (options.outputPath && IsSameFile(*options.outputPath, FontPathOf(options))) {
        Report(err, "refusing to write over the font file " + FontPathOf(options) +
                        " (-o names the font that is read)");
        return kFailure;
    }

    Destination destination(options.outputPath, out, err);
    if (options.Batch()) return ConvertMany(options, in, destination, err);
    const Outcome outcome = ConvertOne(options, err);
    if (outcome.status != 0) return outcome.status;
    return destination.WriteAll(outcome.text) ? 0 : kFailure;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, ArgumentText argumentText) {
    try {
        return RunOrFail(args, in, out, err, argumentText);
    } catch (const std::bad_alloc&) {
        // Whatever was being written to -o is gone with its temporary file by now.
        Report(err, "out of memory");
        return kFailure;
    }
}

}  // namespace drelvo::cli
