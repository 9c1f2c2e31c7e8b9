#include "studio/studio_run.h"

#include <sstream>

#include "glyph/options/job_from_options.h"
#include "glyph/options/options_as_arguments.h"
#include "glyph/options/usage_checks.h"

namespace drelvo::studio {

StudioOutcome RunStudio(const Options& options) {
    StudioOutcome outcome;
    outcome.arguments = ArgumentsOf(options);
    outcome.usageProblem = OptionsProblem(options);
    if (outcome.usageProblem) return outcome;
    ConversionJob job = JobFromOptions(options);
    // The lines are spelled in glyphs for the display's preview whether or not the output
    // has them.
    job.strings = true;
    std::istringstream noStandardInput;
    outcome.result = RunJob(job, noStandardInput);
    // The table reads its bytes back through the job's layout, which ends with this call.
    outcome.layout = std::make_unique<const Layout>(job.layout);
    outcome.result.table.layout = outcome.layout.get();
    if (!outcome.result.succeeded) return outcome;
    if (options.strings) {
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
