#include "command_line.h"

#include <CLI/CLI.hpp>
#include <optional>

#include "conversion.h"
#include "file_system.h"
#include "font_location.h"
#include "gbk_text.h"
#include "glyph_error.h"

namespace drelvo::cli {
namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr const char* kVersion = "drelvo-cli 1.0.0.1";

/// The names of a table's entries, for an option's check and its help.
template <typename Table>
std::vector<std::string> Names(const Table& table) {
    std::vector<std::string> names;
    for (const auto& entry : table) names.emplace_back(entry.name);
    return names;
}

/// `text` on one line: control characters (a line break inside an option's value, say) are
/// written as escapes, so every message stays the one line it is meant to be.
std::string OneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kDigits[] = "0123456789abcdef";
            line += "\\x";
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0x0F];
        } else {
            line += c;
        }
    }
    return line;
}

/// Prints one message line to `err`.
void Report(std::ostream& err, std::string_view message) {
    err << "drelvo-cli: " << OneLine(message) << '\n';
}

/// The first character of a conversion, for a message on a UTF-8 terminal: 丂 (0x8140).
std::string CharacterForMessage(const Conversion& conversion) {
    const std::string_view first =
        std::string_view(conversion.input).substr(0, FirstCharacterLength(conversion.input));
    try {
        return Utf8FromGbk(first) + " (" + conversion.character.codeText + ")";
    } catch (const GlyphError&) {
        return conversion.character.codeText;
    }
}

struct Options {
    const Layout* layout = nullptr;
    const Writer* writer = nullptr;
    std::optional<std::string> fontPath;  ///< native, as given
    bool textIsGbk = false;
    std::string text;
};

/// The words for a conversion that failed at the font or the character.
std::string FailureMessage(const Conversion& conversion, const std::string& shownFontPath) {
    const GlyphError& failure = *conversion.failure;
    switch (failure.cause()) {
        case GlyphError::Cause::FontMissing:
            return "cannot open the font file " + shownFontPath +
                   " (it is missing, unreadable or a folder)";
        case GlyphError::Cause::OutsideGrid: {
            const std::int32_t offset = FontOffset(conversion.character.code);
            std::string message =
                CharacterForMessage(conversion) + " lies outside the GB2312 grid of HZK16: ";
            if (offset < 0) {
                return message + "its glyph offset " + std::to_string(offset) +
                       " is before the start of the font file";
            }
            return message + "it has no cell of its own in the font file";
        }
        case GlyphError::Cause::ReadFailed:
            return shownFontPath + ": " + failure.what();
        default:
            return std::string("TEXT: ") + failure.what();
    }
}

int Convert(const Options& options, std::ostream& out, std::ostream& err) {
    std::string text;
    try {
        if (options.textIsGbk) {
            Utf8FromGbk(options.text);  // only a check: bytes that are not GBK are refused
            text = options.text;
        } else {
            text = GbkFromUtf8(options.text);
        }
    } catch (const GlyphError& error) {
        Report(err, std::string("TEXT: ") + error.what());
        return kFailure;
    }
    const std::string fontPath =
        options.fontPath ? *options.fontPath : FontFilePath(ProgramFolder());
    // The native path is UTF-8, as the terminal is, so it is shown as it is.
    const std::string& shownFontPath = fontPath;

    const Conversion conversion =
        drelvo::Convert(std::move(text), fontPath, kHzk16Cell, *options.layout, *options.writer);
    if (conversion.failure) {
        Report(err, FailureMessage(conversion, shownFontPath));
        return kFailure;
    }
    if (conversion.glyph->cutShort) {
        const std::int32_t offset = FontOffset(conversion.character.code);
        Report(err, "warning: the font file " + shownFontPath + " ends before the glyph of " +
                        CharacterForMessage(conversion) + " (bytes " + std::to_string(offset) +
                        " to " + std::to_string(offset + kHzk16Cell.Bytes() - 1) +
                        "); the missing dots are left blank");
    }
    out << (options.textIsGbk ? conversion.text : Utf8FromGbk(conversion.text)) << '\n';
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "Prints the 16x16 dot matrix of a character from an HZK16 font as a C array or "
        "assembler DB lines, laid out for an LCD's scan mode.",
        "drelvo-cli"};
    Options options;
    std::string layout = "ks0108";
    std::string writer = "c";
    std::string encoding = "utf-8";
    app.add_option("--scan", layout, "LCD scan mode")
        ->type_name("MODE")
        ->transform(CLI::IsMember(Names(Layouts()), CLI::ignore_case))
        ->capture_default_str();
    app.add_option("--format", writer, "output format")
        ->type_name("FORMAT")
        ->transform(CLI::IsMember(Names(Writers()), CLI::ignore_case))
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
        Report(err, std::string(error.what()) + " (see drelvo-cli --help)");
        return kUsageError;
    }
    options.layout = FindLayout(layout);
    options.writer = FindWriter(writer);
    options.textIsGbk = encoding == "gbk";

    return Convert(options, out, err);
}

}  // namespace drelvo::cli
