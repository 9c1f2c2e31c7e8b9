#include "studio_run.h"

#include <sstream>
#include <variant>

#include "job_from_options.h"
#include "options_as_arguments.h"

namespace drelvo::studio {

StudioOutcome RunStudio(const cli::Options& options) {
    StudioOutcome outcome;
    outcome.arguments = cli::ArgumentsOf(options);
    std::variant<cli::Options, std::string> checked = cli::CheckedOptions(outcome.arguments);
    if (const std::string* problem = std::get_if<std::string>(&checked)) {
        outcome.usageProblem = *problem;
        return outcome;
    }
    const cli::Options& run = std::get<cli::Options>(checked);
    ConversionJob job = cli::JobFromOptions(run);
    // The lines are spelled in glyphs for the display's preview whether or not the output
    // has them.
    job.strings = true;
    std::istringstream noStandardInput;
    outcome.result = RunJob(job, noStandardInput);
    // The table reads its bytes back through the job's layout, which ends with this call.
    outcome.layout = std::make_unique<const Layout>(job.layout);
    outcome.result.table.layout = outcome.layout.get();
    if (!outcome.result.succeeded) return outcome;
    if (run.strings) {
        outcome.lines = outcome.result.table.strings;
    } else {
        outcome.lines = std::move(outcome.result.table.strings);
        outcome.result.table.strings.clear();
        job.strings = false;
    }
    WriteJobOutput(job, outcome.result, [&](std::string_view piece) { outcome.output += piece; });
    return outcome;
}

}  // namespace drelvo::studio
