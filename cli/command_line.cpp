#include "command_line.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>

#include "dot_matrix_format.h"
#include "file_system.h"
#include "gbk_text.h"
#include "glyph_error.h"
#include "glyph_lookup.h"
#include "scan_mode.h"

namespace drelvo::cli {
namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr const char* kVersion = "drelvo-cli 1.0.0.1";

/// The command-line names of a table's entries, for the option's check and its help.
template <typename Table>
std::vector<std::string> OptionNames(const Table& table) {
    std::vector<std::string> names;
    for (const auto& entry : table) names.emplace_back(entry.optionName);
    return names;
}

/// The value of the entry that `name` (already checked against the table) names.
template <typename Table>
int ValueOfOptionName(const Table& table, const std::string& name) {
    for (const auto& entry : table) {
        if (entry.optionName == name) return entry.value;
    }
    return -1;
}

/// The first character of a code page 936 text, for a message on a UTF-8 terminal.
std::string FirstCharacterForMessage(const std::string& gbk, const DecodedCharacter& decoded) {
    const std::size_t length = decoded.code.isDoubleByte ? 2 : 1;
    try {
        return Utf8FromGbk(gbk.substr(0, length)) + " (" + decoded.codeText + ")";
    } catch (const GlyphError&) {
        return decoded.codeText;
    }
}

struct Options {
    int scanMode = ScanKs0108;
    int format = FormatC;
    std::optional<std::string> fontPath;  ///< as given, in the system's own encoding
    bool textIsGbk = false;
    std::string text;
};

int Convert(const Options& options, std::ostream& out, std::ostream& err) {
    std::string text;
    std::string fontPath;
    try {
        text = options.textIsGbk ? options.text : GbkFromUtf8(options.text);
    } catch (const GlyphError& error) {
        err << "drelvo-cli: TEXT: " << error.what() << '\n';
        return kFailure;
    }
    try {
        fontPath = options.fontPath ? GbkFromNativePath(*options.fontPath)
                                    : FontFilePath(ProgramFolder());
    } catch (const GlyphError& error) {
        err << "drelvo-cli: --font: " << error.what() << '\n';
        return kFailure;
    }
    const std::string shownFontPath = options.fontPath ? *options.fontPath : Utf8FromGbk(fontPath);

    DecodedCharacter decoded;
    try {
        decoded = DecodeCharacter(text);
    } catch (const GlyphError& error) {
        err << "drelvo-cli: TEXT: " << error.what() << '\n';
        return kFailure;
    }
    const std::int32_t offset = FontOffset(decoded.code);
    GlyphBytes glyph{};
    try {
        if (!ReadGlyph(fontPath, offset, glyph)) {
            err << "drelvo-cli: cannot open the font file " << shownFontPath
                << " (it is missing, unreadable or a folder)\n";
            return kFailure;
        }
    } catch (const GlyphError& error) {
        if (error.cause() == GlyphError::Cause::BadSeek) {
            err << "drelvo-cli: " << FirstCharacterForMessage(text, decoded)
                << " lies outside the GB2312 grid of HZK16: its glyph offset " << offset
                << " is before the start of the font file\n";
        } else {
            err << "drelvo-cli: " << shownFontPath << ": " << error.what() << '\n';
        }
        return kFailure;
    }

    std::error_code noSize;
    const auto fontSize = std::filesystem::file_size(shownFontPath, noSize);
    if (!noSize && fontSize < static_cast<std::uintmax_t>(offset) + glyph.size()) {
        err << "drelvo-cli: warning: the font file " << shownFontPath << " ends before the glyph of "
            << FirstCharacterForMessage(text, decoded) << " (bytes " << offset << " to "
            << offset + 31 << "); the missing dots are left blank\n";
    }

    Rearrange(glyph, options.scanMode);
    const std::string matrix = FormatMatrix(text, glyph, options.format);
    out << (options.textIsGbk ? matrix : Utf8FromGbk(matrix)) << '\n';
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"Prints the 16x16 dot matrix of a character from an HZK16 font as a C array or "
                 "assembler DB lines, laid out for an LCD's scan mode.",
                 "drelvo-cli"};
    Options options;
    std::string scanMode = "ks0108";
    std::string format = "c";
    std::string encoding = "utf-8";
    app.add_option("--scan", scanMode, "LCD scan mode")
        ->type_name("MODE")
        ->transform(CLI::IsMember(OptionNames(kScanModes), CLI::ignore_case))
        ->capture_default_str();
    app.add_option("--format", format, "output format")
        ->type_name("FORMAT")
        ->transform(CLI::IsMember(OptionNames(kOutputFormats), CLI::ignore_case))
        ->capture_default_str();
    app.add_option("--font", options.fontPath,
                   "HZK16 font file (default: HZK16 in this program's folder)")
        ->type_name("PATH");
    app.add_option("--encoding", encoding, "encoding of TEXT and of the output")
        ->type_name("ENCODING")
        ->transform(CLI::IsMember({"utf-8", "gbk"}, CLI::ignore_case))
        ->capture_default_str();
    app.add_option("TEXT", options.text,
                   "the character to convert; the whole text goes into the comment")
        ->type_name("")
        ->required();
    app.set_version_flag("--version", kVersion);

    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        err << "drelvo-cli: " << error.what() << " (see drelvo-cli --help)\n";
        return kUsageError;
    }
    options.scanMode = ValueOfOptionName(kScanModes, scanMode);
    options.format = ValueOfOptionName(kOutputFormats, format);
    options.textIsGbk = encoding == "gbk";

    return Convert(options, out, err);
}

}  // namespace drelvo::cli
