#pragma once

#include <optional>
#include <string>

#include "jobs/job.h"
#include "options.h"

namespace drelvo::cli {

/// The usage errors that the parser cannot see: options that need others.
std::optional<std::string> UsageProblem(const Options& options, const CLI::App& app);

/// The job that `options` ask for, once they have passed the parser and UsageProblem.
ConversionJob JobFromOptions(const Options& options);

}  // namespace drelvo::cli
