#pragma once

#include <span>
#include <string>
#include <vector>

#include "glyph/options/option_rows.h"
#include "glyph/options/options.h"

namespace drelvo {

/// The arguments of drelvo-cli (without the program's name) that ask for what `options` hold:
/// each option that differs from its default, in the order of --help, and TEXT last. A window
/// that fills Options shows its job as the command line that makes the same output.
std::vector<std::string> ArgumentsOf(const Options& options);

/// The values `row` is written back with in ArgumentsOf, one argument each: nothing for an
/// option that holds its default, an empty list for a flag that is on.
std::optional<std::vector<std::string>> ArgumentValues(const OptionRow& row,
                                                       const Options& options);

/// The options that ArgumentsOf(options) gives: what drelvo-cli would see given of them.
GivenOptions GivenIn(const Options& options);

/// `args` as one line for a POSIX shell (and a Makefile's recipe): words that need it are
/// quoted in single quotes. A line break stays inside its quotes, so such a line is for a
/// shell, not for one line of a Makefile.
std::string ShellLine(std::span<const std::string> args);

}  // namespace drelvo
