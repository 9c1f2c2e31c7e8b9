#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "glyph/jobs/job.h"
#include "glyph/options/options.h"

namespace drelvo::studio {

/// What the studio shows for the options its controls hold: the same run as drelvo-cli's with
/// those options, kept as values for the window to show.
struct StudioOutcome {
    /// drelvo-cli's arguments (without its name) for the same output.
    std::vector<std::string> arguments;
    /// Why the options cannot run together, in drelvo-cli's words; nothing was run.
    std::optional<std::string> usageProblem;
    /// The layout of the job, where the table's bytes are read back through: kept here, in a
    /// place of its own that stays put when the outcome is moved.
    std::unique_ptr<const Layout> layout;
    /// The glyphs laid out, the messages, and the characters without a glyph with their places.
    /// A job that failed at some characters still has the glyphs of the others.
    JobResult result;
    /// Every line of the texts in glyph indices, for a display's preview; only when the job
    /// succeeded.
    std::vector<GlyphString> lines;
    /// What drelvo-cli writes: the text, or the raw bytes of --format bin; empty when the job
    /// failed.
    std::string output;
};

/// Runs what `options` ask for, as drelvo-cli would: checked as its arguments are, read,
/// looked up and written, but nothing written to a file (a window saves `output` itself).
StudioOutcome RunStudio(const Options& options);

}  // namespace drelvo::studio
