/*
 * Checks options against each other and turns them into a conversion job. CheckedOptions parses
 * arguments and passes them to UsageProblem, which calls DeclarationsProblem for what concerns C
 * declarations and the chosen format; the first problem found is the one returned. JobFromOptions
 * then looks up the names held in the options and copies the rest. It tests none of its lookups,
 * so it must be given only options that have passed the parser and UsageProblem.
 */
#include "job_from_options.h"

#include <algorithm>

#include "base/file_system.h"
#include "output/storage.h"

namespace drelvo::cli {
namespace {

/// The entry of `table` named `name`, which the parser has made sure of.
template <typename Table>
const auto& Find(const Table& table, std::string_view name) {
    // The result of the search is dereferenced untested, so a name that is not in `table` is
    // undefined behaviour. The reference returned points into `table` and is good only as long as
    // that lives.
    return *std::ranges::find_if(table, [&](const auto& entry) { return entry.name == name; });
}

/// The scan mode with what --bytes, --bit-order and --negative change in it.
Layout LayoutOf(const Options& options) {
    const Layout& preset = *FindLayout(options.layout);
    LayoutRule rule = preset.rule;
    if (options.bytes) {
        rule.direction = Find(ByteDirections(), *options.bytes).direction;
        rule.firstByteOfRowReversed = false;  // the Dias wiring belongs to its rows
    }
    if (options.bitOrder) rule.bitOrder = Find(BitOrders(), *options.bitOrder).value;
    // The option can only add negative: a preset that is negative already stays so without it.
    rule.negative = rule.negative || options.negative;
    // Options that change nothing keep the preset itself: --negative on a preset already negative
    // leaves the rules equal, so no custom layout is made.
    return rule == preset.rule ? preset : CustomLayout(rule);
}

/// The file name of `path`, as the table includes it.
std::string FileNameOf(const std::string& path) {
#ifdef _WIN32
    // Both separators count on Windows, whichever comes last.
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.rfind('/');
#endif
    // "out/font.h" has its slash at 3 and gives "font.h"; "out/" gives an empty name, which
    // DeclarationsProblem refuses.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// The words of --storage: a target's, or the words given.
std::string StorageWords(const std::string& storage) {
    const Storage* preset = FindStorage(storage);
    return preset ? std::string(preset->words) : storage;
}

// Runs after UsageProblem has checked --name and --storage, and relies on the latter when it
// searches the storage words.
std::optional<std::string> DeclarationsProblem(const Options& options) {
    const Writer& writer = *FindWriter(options.format);
    if ((options.headerPath || options.lookup) && !writer.declaresC) {
        return std::string(options.headerPath ? "--header" : "--lookup") +
               " declares C: it needs --format " + FormatsWith(&Writer::declaresC);
    }
    if (options.strings && !writer.strings) {
        return "--strings writes arrays: it needs --format " + FormatsWith(&Writer::strings);
    }
    if (options.strings && options.selection.skipAscii) {
        return "--strings spells every character of a line in glyphs, so it cannot go with "
               "--skip-ascii";
    }
    if (options.widths == "proportional" && !writer.widths) {
        return "--widths proportional gives NAME_widths beside the table, which --format " +
               std::string(writer.name) + " has no place for";
    }
    if (options.assembler != "classic" && !writer.assembler) {
        return "--assembler is the syntax of assembler: it needs --format " +
               FormatsWith(&Writer::assembler);
    }
    // A writer may bring a check of its own. It sees only the name and the assembler syntax in the
    // style; the other style fields keep their defaults.
    if (writer.problem) {
        TableStyle style;
        style.name = options.name;
        style.assembler = Find(kAssemblerSyntaxes, options.assembler).value;
        const TableRequest request{style, Find(kIndexCodes, options.codes).value,
                                   Find(kGlyphWidths, options.widths).value, options.strings};
        if (std::optional<std::string> problem = writer.problem(request)) return problem;
    }
    if (options.lookup && !options.selection.sortByCode) {
        return "--lookup searches the index, which must be in the order of the codes: add --sort";
    }
    if (!options.headerPath) return std::nullopt;
    const std::string name = FileNameOf(*options.headerPath);
    if (*options.headerPath == "-" || name.empty()) return "--header needs the name of a file";
    // These characters would break or end the quoted name in the #include line. The cast keeps
    // bytes from 0x80 up, as in UTF-8 names, from being negative where char is signed and so
    // passing for control characters.
    if (std::ranges::any_of(name, [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"';
        })) {
        return "--header: the file name " + name + " cannot stand in #include \"...\"";
    }
    // Equal spellings are caught by comparing the strings; WritesOver is asked about differing
    // ones.
    if (options.outputPath && (*options.outputPath == *options.headerPath ||
                               WritesOver(*options.outputPath, *options.headerPath))) {
        return "--header and -o name the same file";
    }
    // The spaces around the words let "static" match only as a whole word: "static const" is
    // found, "my_static" is not. Words given by the user hold no tabs or line ends, which
    // UsageProblem has refused.
    const std::string words = " " + StorageWords(options.storage) + " ";
    if (words.find(" static ") != std::string::npos) {
        return "--storage static: a table that is static cannot be declared in a header";
    }
    return std::nullopt;
}

}  // namespace

/// The usage errors that the parser cannot see: options that need others.
std::optional<std::string> UsageProblem(const Options& options, const CLI::App& app) {
    // Listing needs no text and makes no table, so it returns before the checks that would demand
    // them.
    if (options.listFaces) {
        if (options.text || !options.inputs.empty()) {
            return "--list-faces lists a font's faces: it takes no TEXT or --input";
        }
        return std::nullopt;
    }
    if (!options.text && options.inputs.empty()) return "TEXT is required";
    if (options.all && !options.text) return "--all needs a TEXT to take the characters of";
    if (options.text && !options.inputs.empty() && !options.all) {
        return "a TEXT with --input needs --all, to say that its characters join the files'";
    }
    if (!options.Batch()) {
        for (const char* batchOnly : {"--name", "--storage", "--skip-ascii", "--unique", "--sort",
                                      "--code", "--skip-missing", "--header", "--lookup",
                                      "--strings", "--assembler", "--widths", "--ascii-font"}) {
            // Counts what was given, not what differs from the default: "--name font" is refused
            // for one character although "font" is the default.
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
    // Comes before the preview checks, so a conflict over declarations is the one reported when
    // both exist.
    if (const std::optional<std::string> problem = DeclarationsProblem(options)) return problem;
    const Writer& writer = *FindWriter(options.format);
    if (!writer.text && options.preview) {
        return "--preview draws in comments, which --format " + std::string(writer.name) +
               " has not; --format none shows the glyphs on the terminal";
    }
    // With neither bytes nor a preview there would be nothing to show.
    if (!writer.bytes && !options.preview) {
        return "--format none writes no bytes; add --preview to see the glyphs";
    }
    return std::nullopt;
}

std::variant<Options, std::string> CheckedOptions(const std::vector<std::string>& args) {
    CLI::App app;
    Options options;
    DeclareOptions(app, options);
    try {
        // CLI11's calls for help and version are ParseErrors too, so those options come back as a
        // string, not as Options.
        ParseArguments(app, args);
    } catch (const CLI::ParseError& error) {
        return std::string(error.what());
    }
    // Done before UsageProblem, so that "-" is not compared with the header's path as if it were a
    // file.
    if (options.outputPath == "-") options.outputPath.reset();
    if (std::optional<std::string> problem = UsageProblem(options, app)) return *problem;
    return options;
}

ConversionJob JobFromOptions(const Options& options) {
    ConversionJob job;
    job.text = options.text;
    job.textEncoding = Find(kTextEncodings, options.encoding).value;
    job.everyCharacter = options.all;
    job.files = options.inputs;
    // With "auto" the field stays empty, which leaves the encoding to be found for each file.
    if (options.inputEncoding != "auto") {
        job.fileEncoding = Find(kTextEncodings, options.inputEncoding).value;
    }
    job.verbose = options.verbose;
    job.selection = options.selection;
    // Must follow the copy of the whole selection, which would otherwise overwrite it.
    job.selection.codes = Find(kIndexCodes, options.codes).value;
    job.skipMissing = options.skipMissing;
    job.fontPath = options.fontPath;
    // Dereferenced untested, like the offset below: a size the parser would not accept must not
    // get here.
    job.cell = *ParseSize(options.size);
    job.face = options.face;
    job.offset = *ParseOffset(options.offset);
    job.widths = Find(kGlyphWidths, options.widths).value;
    job.asciiFontPath = options.asciiFontPath;
    job.layout = LayoutOf(options);
    job.writer = FindWriter(options.format);
    job.style.name = options.name;
    job.style.storage = StorageWords(options.storage);
    // Only the file name goes into the table's #include; the directory of --header is dropped.
    if (options.headerPath) job.style.header = FileNameOf(*options.headerPath);
    job.style.lookup = options.lookup;
    job.strings = options.strings;
    job.style.assembler = Find(kAssemblerSyntaxes, options.assembler).value;
    // The table is written in TEXT's encoding, even when --input-encoding names another for the
    // files.
    job.style.encoding = job.textEncoding;
    job.style.preview = options.preview;
    return job;
}

}  // namespace drelvo::cli
