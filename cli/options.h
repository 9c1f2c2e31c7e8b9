#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "fonts/hzk_grid.h"
#include "fonts/moved_font.h"
#include "output/glyph_table.h"

namespace drelvo::cli {

/// drelvo-cli's options as the parser leaves them: the names of table entries still names.
struct Options {
    std::optional<std::string> text;
    bool all = false;
    std::vector<std::string> inputs;
    std::string inputEncoding = "auto";
    std::string encoding = "utf-8";
    Selection selection;        ///< --skip-ascii, --unique, --sort; its codes come from `codes`
    std::string codes = "gbk";  ///< --code
    bool skipMissing = false;
    std::optional<std::string> fontPath;  ///< native, as given
    int face = 0;
    std::optional<std::string> listFaces;  ///< native, as given
    std::string offset = "0,0";            ///< X,Y
    std::string widths = "cell";
    std::optional<std::string> asciiFontPath;  ///< native, as given
    std::string size = "16";                   ///< N or WxH
    std::string layout = "ks0108";
    std::optional<std::string> bytes;
    std::optional<std::string> bitOrder;
    bool negative = false;
    std::string format = "c";
    std::string name = "font";
    std::string storage = "const";
    bool preview = false;
    std::optional<std::string> headerPath;
    bool lookup = false;
    bool strings = false;
    std::string assembler = "classic";
    std::optional<std::string> outputPath;
    bool verbose = false;

    bool Batch() const { return all || !inputs.empty(); }
    friend bool operator==(const Options&, const Options&) = default;
};

/// The cell that `size` names, "N" or "WxH", each side 8 to 64 dots; nothing for any other.
std::optional<CellSize> ParseSize(const std::string& size);

/// The offset that `offset` names, "X,Y", each -63 to 63 dots; nothing for any other.
std::optional<GlyphOffset> ParseOffset(const std::string& offset);

/// Declares every option of drelvo-cli on `app`, in the groups --help shows. Options are
/// written the same on every system: on Windows, "/usr/..." is a path too.
void DeclareOptions(CLI::App& app, Options& options);

/// Parses `args` (without the program's name) into the options declared on `app`; throws
/// CLI::ParseError (CLI::CallForHelp, CLI::CallForVersion for those options).
void ParseArguments(CLI::App& app, const std::vector<std::string>& args);

}  // namespace drelvo::cli
