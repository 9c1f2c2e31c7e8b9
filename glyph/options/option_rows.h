#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "glyph/options/options.h"

namespace drelvo {

/// The field of Options that an option fills. A flag is a bool; a list takes the option again
/// and again; an optional text is unset until the option is given.
using OptionField =
    std::variant<bool Options::*, int Options::*, std::string Options::*,
                 std::optional<std::string> Options::*, std::vector<std::string> Options::*>;

/// What an option is for: the glyphs of texts, pictures (--picture), or both.
enum class OptionFor { Glyphs, Pictures, Both };

/// One option of drelvo-cli: all that declares it, writes it back as arguments and checks it.
struct OptionRow {
    /// Its names: "--scan,--layout", "-o,--output"; the first is the one written back. A name
    /// without dashes (TEXT) is the positional argument.
    std::string_view names;
    std::string help;
    std::string_view valueName = {};  ///< what --help calls its value: FILE; empty for a flag
    std::string_view group;           ///< the heading --help shows it under
    OptionField field;
    /// It shapes a table, so it is refused for one character (without --all or --input).
    bool needsTable = false;
    /// The values it takes, from the library's tables (any case on the command line); empty
    /// for any value.
    std::vector<std::string> choices = {};
    /// Why `value` is refused, in words that follow the option's name; empty when it is taken.
    /// nullptr for an option that takes any value.
    std::string (*check)(const std::string& value) = nullptr;
    bool showsDefault = false;  ///< --help shows the value it has when not given
    /// A table of pictures refuses the options for glyphs, and a table of glyphs those for
    /// pictures.
    OptionFor isFor = OptionFor::Glyphs;

    /// Each of `names`, in their order: "-o" and "--output" of "-o,--output".
    std::vector<std::string_view> EachName() const;
    /// The name written back: the first of `names`.
    std::string_view WrittenName() const;
    /// The name messages give it: its first long name ("--output" of "-o,--output").
    std::string_view LongName() const;
    bool Positional() const { return !names.starts_with('-'); }
};

/// Every option, in the order --help shows them and the arguments are written back.
std::span<const OptionRow> OptionRows();

/// The row named `name` (any of its names), or nullptr.
const OptionRow* FindOptionRow(std::string_view name);

/// The scan modes and what changes them, as --help shows them after the options.
std::string ScanModesHelp();

/// Which options a command line gave, by row of OptionRows(): given with any value, the
/// default too, as the checks of what needs a table see them.
struct GivenOptions {
    std::vector<bool> rows = std::vector<bool>(OptionRows().size());
    bool Has(std::string_view name) const;
};

}  // namespace drelvo
