#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "jobs/job.h"
#include "options.h"

namespace drelvo::cli {

/// The usage errors that the parser cannot see: options that need others.
std::optional<std::string> UsageProblem(const Options& options, const CLI::App& app);

/// `args` (without the program's name) parsed and checked as drelvo-cli checks its own: the
/// options they ask for, or the usage error in drelvo-cli's words. A window that fills
/// Options says them as arguments and reads them back through this, so it refuses what
/// the command line refuses, in the same words.
std::variant<Options, std::string> CheckedOptions(const std::vector<std::string>& args);

/// The job that `options` ask for, once they have passed the parser and UsageProblem.
ConversionJob JobFromOptions(const Options& options);

}  // namespace drelvo::cli
