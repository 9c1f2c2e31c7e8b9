/*
 * Turns a filled Options back into command-line arguments, and those into one shell line.
 * ArgumentValues decides for one row whether its field counts as given and with which values;
 * ArgumentsOf and GivenIn both walk OptionRows() through it, so they agree on what is given.
 * ShellLine works on the finished list and knows nothing of options.
 */
#include "glyph/options/options_as_arguments.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace drelvo {
namespace {

/// What an option holds when it is not given.
const Options kDefaults;

}  // namespace

std::optional<std::vector<std::string>> ArgumentValues(const OptionRow& row,
                                                       const Options& options) {
    using Values = std::vector<std::string>;
    // The lambda is compiled once for each kind of field in the variant, and `if constexpr` keeps
    // just the branch that suits its type. The last branch is the list of strings.
    return std::visit(
        [&](auto field) -> std::optional<Values> {
            const auto& value = options.*field;
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, bool>) {
                // An empty list is not the same as no list: it says the option is given but takes
                // no value, which ArgumentsOf writes as the bare name.
                return value ? std::optional<Values>(Values{}) : std::nullopt;
            } else if constexpr (std::is_same_v<Value, int>) {
                if (value == kDefaults.*field) return std::nullopt;
                return Values{std::to_string(value)};
            } else if constexpr (std::is_same_v<Value, std::string>) {
                if (value == kDefaults.*field) return std::nullopt;
                return Values{value};
            } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
                // An optional text has no default to compare with: once set it counts as given,
                // even when it holds an empty string.
                if (!value) return std::nullopt;
                return Values{*value};
            } else {
                if (value.empty()) return std::nullopt;
                return value;
            }
        },
        row.field);
}

std::vector<std::string> ArgumentsOf(const Options& options) {
    std::vector<std::string> args;
    std::vector<std::string> positional;
    for (const OptionRow& row : OptionRows()) {
        const std::optional<std::vector<std::string>> values = ArgumentValues(row, options);
        if (!values) continue;
        // Positional values are held back until the loop ends, so that they follow the options
        // wherever their row stands.
        if (row.Positional()) {
            positional.insert(positional.end(), values->begin(), values->end());
            continue;
        }
        // Only a flag reaches this with an empty list, as an empty list field yields no values at
        // all. A list of two inputs writes its name twice, once before each value.
        if (values->empty()) args.emplace_back(row.WrittenName());
        for (const std::string& value : *values) {
            args.emplace_back(row.WrittenName());
            args.push_back(value);
        }
    }
    for (const std::string& value : positional) {
        // A text that begins like an option would be read as one.
        if (value.starts_with('-')) args.emplace_back("--");
        args.push_back(value);
    }
    return args;
}

// An option set to its default leaves no trace in `options`, so it counts as not given here.
GivenOptions GivenIn(const Options& options) {
    GivenOptions given;
    const std::span<const OptionRow> rows = OptionRows();
    for (std::size_t n = 0; n < rows.size(); ++n) {
        given.rows[n] = ArgumentValues(rows[n], options).has_value();
    }
    return given;
}

std::string ShellLine(std::span<const std::string> args) {
    std::string line;
    for (const std::string& arg : args) {
        if (!line.empty()) line += ' ';
        // An empty argument is not plain: written bare it would vanish from the line, so it
        // becomes ''. Bytes from 0x80 up pass unquoted, which leaves UTF-8 letters readable.
        const bool plain = !arg.empty() && std::ranges::all_of(arg, [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                   (c >= '0' && c <= '9') ||
                   std::string_view("-_./,:=+@%").find(c) != std::string_view::npos;
        });
        if (plain) {
            line += arg;
            continue;
        }
        line += '\'';
        for (const char c : arg) {
            if (c == '\'') {
                // Nothing can be escaped inside single quotes, so the quote is closed, an escaped
                // one is written and the quote opens again: it's becomes 'it'\''s'.
                line += "'\\''";
            } else {
                line += c;
            }
        }
        line += '\'';
    }
    return line;
}

}  // namespace drelvo
