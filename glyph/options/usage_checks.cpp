/*
 * Decides whether a filled Options can be run, and returns the first problem found as a message,
 * or nothing. ValueProblem looks at each value by itself against its row's choices and check.
 * UsageProblem then looks at how options combine: it settles a listing of faces first, then a run
 * of pictures through PicturesProblem, and last a run of texts, with DeclarationsProblem for what
 * the output format can hold. Values must be checked before usage, because the later checks
 * dereference the writer found by the format's name and build a ConversionJob from the options.
 * HeaderProblem serves both kinds of run.
 */
#include "glyph/options/usage_checks.h"

#include <algorithm>

#include "base/file_system.h"
#include "glyph/options/job_from_options.h"
#include "glyph/options/options_as_arguments.h"
#include "glyph/output/writers.h"

namespace drelvo {
namespace {

/// Why `value` cannot be given to `row`, in the words drelvo-cli's parser has for it.
std::optional<std::string> ValueProblemOf(const OptionRow& row, const std::string& value) {
    // The match is exact, case included, so `value` must already be spelled as the table spells
    // it. A row without choices goes on to its own check.
    if (!row.choices.empty() && std::ranges::find(row.choices, value) == row.choices.end()) {
        std::string names;
        for (const std::string& choice : row.choices) names += (names.empty() ? "" : ",") + choice;
        return std::string(row.LongName()) + ": " + value + " not in {" + names + "}";
    }
    if (row.check) {
        if (std::string problem = row.check(value); !problem.empty()) {
            return std::string(row.LongName()) + ": " + problem;
        }
    }
    return std::nullopt;
}

// Declared ahead because DeclarationsProblem ends with it, while its definition follows below.
std::optional<std::string> HeaderProblem(const Options& options, const ConversionJob& job);

/// What the output cannot hold of what `options` ask for; `job` is what they ask.
std::optional<std::string> DeclarationsProblem(const Options& options, const ConversionJob& job) {
    const Writer& writer = *job.writer;
    // --header and --lookup share this refusal; when both are given, the message names --header.
    if ((options.headerPath || options.lookup) && !writer.declaresC) {
        return std::string(options.headerPath ? "--header" : "--lookup") +
               " declares C: it needs --format " + FormatsWith(&Writer::declaresC);
    }
    if (options.strings && !writer.strings) {
        return "--strings writes arrays: it needs --format " + FormatsWith(&Writer::strings);
    }
    // A line is written as indices into the table, so a character that --skip-ascii leaves out
    // would have no glyph to point at.
    if (options.strings && options.skipAscii) {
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
    if (options.fallback && !writer.fallback) {
        return "--fallback names a font of a graphics library: it needs --format " +
               FormatsWith(&Writer::fallback);
    }
    if (options.boxes && !writer.boxes) {
        return "--box is the box a font keeps its glyphs in: it needs --format " +
               FormatsWith(&Writer::boxes);
    }
    if (options.compress && !writer.compresses) {
        return "--compress is a graphics library's own compression: it needs --format " +
               FormatsWith(&Writer::compresses);
    }
    // A font that falls back on itself sends the library round for ever after a character
    // it lacks.
    if (options.fallback && *options.fallback == options.name) {
        return "--fallback names the font itself (--name " + options.name + "): name another font";
    }
    // A format may bring a check of its own for what the general flags cannot express. It sees the
    // finished job, not the raw options, and runs after the flags have been checked.
    if (writer.problem) {
        const TableRequest request{job.style, job.selection.codes, job.widths, job.strings,
                                   job.layout.rule.bitsPerDot};
        if (std::optional<std::string> problem = writer.problem(request)) return problem;
    }
    // The search that CLookup writes halves the range by comparing codes, so in an unsorted table
    // it would miss glyphs that are there.
    if (options.lookup && !options.sort) {
        return "--lookup searches the index, which must be in the order of the codes: add --sort";
    }
    return HeaderProblem(options, job);
}

/// What is wrong with the --header that `options` give, if any; `job` is what they ask.
std::optional<std::string> HeaderProblem(const Options& options, const ConversionJob& job) {
    if (!options.headerPath) return std::nullopt;
    // The path is what the user gave; the name in the job's style is what will stand in the
    // #include line. Both are looked at: "-" means the standard output, which nothing can include.
    const std::string& name = job.style.header;
    if (*options.headerPath == "-" || name.empty()) return "--header needs the name of a file";
    // A double quote would end the name in the #include early, and a control character such as a
    // line break would split the directive. The cast keeps bytes from 0x80 up from counting as
    // negative and so as control characters.
    if (std::ranges::any_of(name, [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"';
        })) {
        return "--header: the file name " + name + " cannot stand in #include \"...\"";
    }
    // Equal spellings are caught by comparing the texts; WritesOver is asked about paths that are
    // spelled differently. Without this, one output would replace the other.
    if (options.outputPath && (*options.outputPath == *options.headerPath ||
                               WritesOver(*options.outputPath, *options.headerPath))) {
        return "--header and -o name the same file";
    }
    // The spaces around the words make the search match whole words at either end too: "static
    // const" becomes " static const " and is found, while a longer word that merely contains
    // static is not. The header declares its arrays extern, which contradicts static.
    const std::string words = " " + job.style.storage + " ";
    if (words.find(" static ") != std::string::npos) {
        return "--storage static: a table that is static cannot be declared in a header";
    }
    return std::nullopt;
}

/// What a run of pictures cannot take of `options`, or a run of texts' glyphs.
std::optional<std::string> PicturesProblem(const Options& options, const GivenOptions& given) {
    // One loop serves both kinds of run: with pictures it refuses rows meant for glyphs, without
    // them rows meant for pictures. Rows marked Both pass either way.
    const bool pictures = !options.pictures.empty();
    const std::span<const OptionRow> rows = OptionRows();
    for (std::size_t n = 0; n < rows.size(); ++n) {
        // What counts is that the option was given, not its value, so an unsuitable option is
        // refused even when it was given its default.
        if (!given.rows[n]) continue;
        const std::string name(rows[n].Positional() ? "TEXT" : rows[n].LongName());
        if (pictures && rows[n].isFor == OptionFor::Glyphs) {
            return name +
                   " is for the glyphs of texts, not for --picture: convert texts in a "
                   "run of their own";
        }
        if (!pictures && rows[n].isFor == OptionFor::Pictures) {
            return name + " is for pictures: it needs --picture";
        }
    }
    // A run of texts has nothing more to answer here; UsageProblem goes on with its own checks.
    if (!pictures) return std::nullopt;
    if (options.stretch && !options.pictureSize) {
        return "--stretch scales to --picture-size: give it the size";
    }
    // Asked of `given`, because the threshold field holds a value even when nobody set it.
    if (given.Has("--threshold") && options.dither != "threshold") {
        return "--threshold is the dithering threshold's: it takes no --dither " + options.dither;
    }
    // The pointer is not tested: the format must already have been taken by ValueProblem.
    const Writer& writer = *FindWriter(options.format);
    // The message lists the formats that can do it, gathered from the writers themselves, so a new
    // writer with writePictures joins the list without a change here.
    if (!writer.writePictures) {
        std::string formats;
        for (const Writer& each : Writers()) {
            if (each.writePictures)
                formats += (formats.empty() ? "" : ", ") + std::string(each.name);
        }
        return "--format " + std::string(writer.name) +
               " has no place for pictures: give --format " + formats;
    }
    if (writer.picturesInOwnOrder) {
        // These four change the order or the sense of the bits, which such a format fixes for
        // itself. Each is refused even with its default value, since it would have no effect.
        for (const char* layoutOption : {"--scan", "--bytes", "--bit-order", "--negative"}) {
            if (given.Has(layoutOption)) {
                return "--format " + std::string(writer.name) +
                       " lays its pictures out in the order its library reads: " + layoutOption +
                       " is for the scan modes of c, hex and bin";
            }
        }
    }
    if (!writer.text && options.preview) {
        return "--preview draws in comments, which --format " + std::string(writer.name) +
               " has not; --format none shows the pictures on the terminal";
    }
    if (!writer.bytes && !options.preview) {
        return "--format none writes no bytes; add --preview to see the pictures";
    }
    // DeclarationsProblem is not reached in a run of pictures, so its rule for --header is
    // repeated here.
    if (options.headerPath && !writer.declaresC) {
        return "--header declares C: it needs --format " + FormatsWith(&Writer::declaresC);
    }
    // The job is built late, once the combinations above are ruled out, for the two checks that
    // need its style and layout.
    const ConversionJob job = JobFromOptions(options);
    if (writer.problem) {
        const TableRequest request{job.style, job.selection.codes, job.widths, job.strings,
                                   job.layout.rule.bitsPerDot};
        if (std::optional<std::string> problem = writer.problem(request)) return problem;
    }
    return HeaderProblem(options, job);
}

}  // namespace

// Goes through ArgumentValues, so a list option has each of its values checked, and a flag that is
// on, having none, passes.
std::optional<std::string> ValueProblem(const Options& options) {
    // The values the command line would be given: an option left at its default is not, and
    // the parser checks no default either.
    for (const OptionRow& row : OptionRows()) {
        const std::optional<std::vector<std::string>> values = ArgumentValues(row, options);
        if (!values) continue;
        for (const std::string& value : *values) {
            if (std::optional<std::string> problem = ValueProblemOf(row, value)) return problem;
        }
    }
    return std::nullopt;
}

std::optional<std::string> UsageProblem(const Options& options, const GivenOptions& given) {
    // Listing faces is a job of its own: once no text or input is given with it, the other options
    // are not looked at.
    if (options.listFaces) {
        if (options.text || !options.inputs.empty()) {
            return "--list-faces lists a font's faces: it takes no TEXT or --input";
        }
        return std::nullopt;
    }
    if (std::optional<std::string> problem = PicturesProblem(options, given)) return problem;
    // PicturesProblem has already said all there is to say of a run of pictures; the rules below
    // are about texts.
    if (!options.pictures.empty()) return std::nullopt;
    if (!options.text && options.inputs.empty()) return "TEXT is required";
    // Reached with --all and inputs but no TEXT: the inputs alone already make a table.
    if (options.all && !options.text) return "--all needs a TEXT to take the characters of";
    if (options.text && !options.inputs.empty() && !options.all) {
        return "a TEXT with --input needs --all, to say that its characters join the files'";
    }
    // Without --all or --input a single character is converted, so options that shape a table are
    // refused. With the rows in order, the first such option is the one named.
    if (!options.Batch()) {
        const std::span<const OptionRow> rows = OptionRows();
        for (std::size_t n = 0; n < rows.size(); ++n) {
            if (rows[n].needsTable && given.rows[n]) {
                return std::string(rows[n].LongName()) + " needs --all or --input (one " +
                       "character without them gives the one-glyph text)";
            }
        }
    }
    if (given.Has("--input-encoding") && options.inputs.empty()) {
        return "--input-encoding needs --input";
    }
    // Both names are tested because both become arrays in the output: "font" brings "font_codes"
    // with it.
    if (!IsTableName(options.name) || !IsTableName(options.name + "_codes")) {
        return "--name: " + options.name + " is not a C identifier (or it is a keyword of C)";
    }
    // The storage words are copied into declarations as they are. A line break would break the
    // line they stand on, and a comment mark could swallow what follows or close a comment early.
    if (std::ranges::any_of(
            options.storage,
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }) ||
        options.storage.find("/*") != std::string::npos ||
        options.storage.find("*/") != std::string::npos) {
        return "--storage: the words must stand on one line, without comments";
    }
    // The job is built for this call alone, after the name and the storage words have passed.
    if (const std::optional<std::string> problem =
            DeclarationsProblem(options, JobFromOptions(options))) {
        return problem;
    }
    // From here on the format itself is asked what it can write: a table at all, one glyph alone,
    // comments, and bytes. A format that writes no bytes is left with the preview as its sole
    // output.
    const Writer& writer = *FindWriter(options.format);
    if (!writer.writeTable) {
        return "--format " + std::string(writer.name) + " writes pictures: it needs --picture";
    }
    if (!writer.glyphAlone && !options.Batch()) {
        return "--format " + std::string(writer.name) +
               " writes a whole font: it needs --all or --input";
    }
    if (!writer.text && options.preview) {
        return "--preview draws in comments, which --format " + std::string(writer.name) +
               " has not; --format none shows the glyphs on the terminal";
    }
    if (!writer.bytes && !options.preview) {
        return "--format none writes no bytes; add --preview to see the glyphs";
    }
    return std::nullopt;
}

// The order matters: UsageProblem expects values that are taken, so it must not run when
// ValueProblem has found something.
std::optional<std::string> OptionsProblem(const Options& options) {
    if (std::optional<std::string> problem = ValueProblem(options)) return problem;
    return UsageProblem(options, GivenIn(options));
}

}  // namespace drelvo
