#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "glyph/options/option_rows.h"
#include "glyph/options/options.h"

namespace drelvo::cli {

/// drelvo-cli's options declared on a parser, each row of OptionRows() bound to its field.
class OptionsParser {
  public:
    /// Declares every row on `app`, in the groups --help shows, with --version and --help.
    /// Options are written the same on every system: on Windows, "/usr/..." is a path too.
    OptionsParser(CLI::App& app, Options& options);

    /// Parses `args` (without the program's name) into the options; throws CLI::ParseError
    /// (CLI::CallForHelp, CLI::CallForVersion for those options).
    void Parse(const std::vector<std::string>& args);

    /// Which options the parsed arguments gave.
    GivenOptions Given() const;

  private:
    CLI::App& m_app;
    std::vector<CLI::Option*> m_declared;  ///< by row
};

}  // namespace drelvo::cli
