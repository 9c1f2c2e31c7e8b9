#pragma once

#include <optional>
#include <string>
#include <vector>

#include "glyph/options/option_rows.h"
#include "glyph/options/options.h"

namespace drelvo::cli {

/// What a command line asks of drelvo-cli.
struct ParsedCommandLine {
    enum class Request { Convert, Help, Version };
    Request request = Request::Convert;
    Options options;
    GivenOptions given;  ///< which rows the arguments gave, with any value
    /// Why the arguments cannot be read, in words that follow "drelvo-cli: "; nothing when
    /// they can.
    std::optional<std::string> problem;
};

/// `args` (without the program's name) read by the rows of OptionRows(), from the first on:
/// --help, --version or a problem ends the reading there. "--name VALUE", "--name=VALUE",
/// "-o VALUE" and "-oVALUE" give a value; "--" makes the rest TEXT, and so is a word that
/// begins with "-" and a digit ("-5℃"). Options are written the same on every system: on
/// Windows, "/usr/..." is a path too.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace drelvo::cli
