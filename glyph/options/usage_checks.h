#pragma once

#include <optional>
#include <string>

#include "glyph/options/option_rows.h"
#include "glyph/options/options.h"

namespace drelvo {

/// Why a value in `options` is not one its option takes (a name not in its table as the table
/// spells it, a size that is none), in the words drelvo-cli's parser says it in; nothing when
/// every one is taken. The parser takes names in any case and leaves them as tables spell them.
std::optional<std::string> ValueProblem(const Options& options);

/// The usage errors that the values alone do not show: options that need others, or that
/// the format cannot hold. `options` hold values that are taken; `given` says which options
/// the command line gave, the default too.
std::optional<std::string> UsageProblem(const Options& options, const GivenOptions& given);

/// `options` checked as drelvo-cli checks its arguments: ValueProblem, then UsageProblem
/// with what ArgumentsOf(options) would give. A window that fills Options refuses what the
/// command line refuses, in the same words.
std::optional<std::string> OptionsProblem(const Options& options);

}  // namespace drelvo
