/*
 * Carries one command line from its arguments to an exit status. The arguments are parsed and
 * checked, then answered with help, a version, a list of a font's faces or a conversion. A
 * conversion turns the options into a job, refuses outputs that would replace an input, runs the
 * job, and only then opens the outputs. A step that fails ends the run with a nonzero status, so
 * later steps can rely on the earlier checks.
 */
#include "cli/command_line.h"

#include <iostream>
#include <optional>

#include "base/file_system.h"
#include "base/gbk_text.h"
#include "base/program_entry.h"
#include "cli/face_list.h"
#include "cli/help_text.h"
#include "cli/options_parser.h"
#include "cli/output_destination.h"
#include "glyph/fonts/open_font.h"
#include "glyph/jobs/job.h"
#include "glyph/jobs/job_messages.h"
#include "glyph/options/job_from_options.h"
#include "glyph/options/usage_checks.h"

namespace drelvo::cli {
namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

/// Why the run would write over a file that it reads: the font, the ASCII font, a text or a
/// picture.
std::optional<std::string> WrittenOverInput(const Options& options, const ConversionJob& job) {
    struct ReadFile {
        std::string path;
        const char* what;
        const char* kind;
    };
    std::vector<ReadFile> read;
    // A job of pictures does not count the font among the files it reads, so its path is left out
    // here.
    if (job.pictures.empty()) read.push_back({job.FontPath(), "the font file", "the font"});
    for (const std::string& picture : job.pictures) {
        read.push_back({picture, "the picture", "a picture"});
    }
    if (job.asciiFontPath) read.push_back({*job.asciiFontPath, "the ASCII font file", "a font"});
    for (const std::string& file : job.files) {
        // "-" stands for the standard input, which has no path that an output could replace.
        if (file != "-") read.push_back({file, "the text file", "a text"});
    }
    for (const auto& [written, option] :
         {std::pair{options.outputPath, "-o"}, std::pair{options.headerPath, "--header"}}) {
        if (!written) continue;
        for (const ReadFile& file : read) {
            if (WritesOver(*written, file.path)) {
                return "refusing to write over " + std::string(file.what) + " " + file.path + " (" +
                       option + " names " + file.kind + " that is read)";
            }
        }
    }
    return std::nullopt;
}

int RunOrFail(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, ArgumentText argumentText) {
    ParsedCommandLine parsed = ParseCommandLine(args);
    // Help and version are answered before `parsed.problem` is looked at.
    switch (parsed.request) {
        case ParsedCommandLine::Request::Help:
            return Destination(std::nullopt, out, err).WriteAll(HelpText()) ? 0 : kFailure;
        case ParsedCommandLine::Request::Version:
            return Destination(std::nullopt, out, err).WriteAll(VersionText()) ? 0 : kFailure;
        case ParsedCommandLine::Request::Convert:
            break;
    }
    if (parsed.problem) {
        Report(err, *parsed.problem + " (see drelvo-cli --help)");
        return kUsageError;
    }
    Options& options = parsed.options;
    // Reset before the checks below, so that "-" counts as no -o in all of them, the terminal
    // check included.
    if (options.outputPath == "-") options.outputPath.reset();  // as most tools take it
    if (const std::optional<std::string> problem = UsageProblem(options, parsed.given)) {
        Report(err, *problem + " (see drelvo-cli --help)");
        return kUsageError;
    }
    if (options.listFaces) {
        // This branch returns before a job exists, so WrittenOverInput cannot cover it and the
        // check is made here.
        if (options.outputPath && WritesOver(*options.outputPath, *options.listFaces)) {
            Report(err, "refusing to write over the font file " + *options.listFaces +
                            " (-o names the font that is listed)");
            return kFailure;
        }
        std::string list;
        try {
            // The list is complete before the Destination is made, so a font that cannot be opened
            // leaves nothing to write.
            list = FaceList(ListFaces(*options.listFaces));
        } catch (const GlyphError& error) {
            Report(err, FontOpeningMessage(error, *options.listFaces));
            return kFailure;
        }
        Destination destination(options.outputPath, out, err);
        return destination.WriteAll(list) ? 0 : kFailure;
    }
    ConversionJob job = JobFromOptions(options);
    if (argumentText == ArgumentText::Unicode && job.textEncoding == TextEncoding::Gbk &&
        job.text) {
        try {
            // The argument came as UTF-8, but the job reads TEXT in the encoding it names: U+4E2D
            // comes as E4 B8 AD and must become D6 D0.
            job.text = GbkFromUtf8(*job.text);
        } catch (const GlyphError& error) {
            Report(err, std::string("TEXT: ") + error.what());
            return kFailure;
        }
    }
    // Bytes that are no text would fill a terminal with noise, and leave it in odd modes.
    if (!job.writer->text && !options.outputPath && &out == &std::cout &&
        StandardOutputIsTerminal()) {
        Report(err, "--format " + std::string(job.writer->name) +
                        " writes bytes, not text, which a terminal cannot show: give -o FILE, "
                        "or send the output to a file or a program (see drelvo-cli --help)");
        return kUsageError;
    }
    SetConsoleTextEncoding(out, job.style.encoding);
    // Checked before RunJob, so a refusal costs no conversion.
    if (const std::optional<std::string> problem = WrittenOverInput(options, job)) {
        Report(err, *problem);
        return kFailure;
    }

    const JobResult result = RunJob(job, in);
    // Reported before success is tested, so the messages of a run that succeeded are shown too.
    ReportAll(err, result.messages, result.sourceNames);
    if (!result.succeeded) return kFailure;
    // Both files are written whole, or neither is.
    Destination destination(options.outputPath, out, err);
    // Without --header this one has no path and nothing is written to it, but it is opened and
    // finished like the other.
    Destination header(options.headerPath, out, err);
    // Both are opened before the first piece is written, so a header that cannot be opened stops
    // the run before any table output.
    if (!destination.Open() || !header.Open()) return kFailure;
    WriteJobOutput(job, result, [&](std::string_view piece) { destination.Write(piece); });
    if (options.headerPath) header.Write(JobHeader(job, result));
    // The exit status rests on this call, as the results of the single writes are not looked at.
    return Destination::FinishTogether({&destination, &header}) ? 0 : kFailure;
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
