#include "cli/help_text.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

#include "glyph/options/option_rows.h"

namespace drelvo::cli {
namespace {

constexpr std::string_view kDescription =
    "Prints the dot matrices of characters from a font (an HZK grid, 16x16 unless --size, or a "
    "TrueType, OpenType, BDF, PCF or Unifont font) as C arrays, assembler DB lines or raw "
    "bytes, laid out for an LCD's scan mode: one character, or every character of texts and "
    "files as one table.";

/// Where the descriptions begin, after the names and values.
constexpr std::size_t kDescriptionColumn = 30;

/// An option's line: its names and value, then its description from kDescriptionColumn, on a
/// line of its own when the names reach that far; each later line of it indented as far.
std::string OptionLine(const std::string& names, std::string_view description) {
    std::string line = "  " + names;
    if (line.size() >= kDescriptionColumn) line += '\n' + std::string(kDescriptionColumn, ' ');
    line.resize(std::max(line.size(), kDescriptionColumn), ' ');
    for (const char c : description) {
        line += c;
        if (c == '\n') line += std::string(kDescriptionColumn, ' ');
    }
    return line + '\n';
}

/// The value --help shows after "=": what the option holds when it is not given.
std::string DefaultOf(const OptionRow& row) {
    static const Options kDefaults;
    return std::visit(
        [](auto field) -> std::string {
            const auto& value = kDefaults.*field;
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, int>) {
                return std::to_string(value);
            } else if constexpr (std::is_same_v<Value, std::string>) {
                return value;
            } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
                return value.value_or("");
            } else {
                return "";
            }
        },
        row.field);
}

/// "-o,--output FILE", "--scan,--layout MODE:{ks0108,...}=ks0108", "--input FILE ...":
/// short names first, the value with its choices and default, "..." when it may be repeated.
std::string NamesAndValue(const OptionRow& row) {
    std::vector<std::string_view> shorts, longs;
    for (const std::string_view name : row.EachName()) {
        (name.starts_with("--") ? longs : shorts).push_back(name);
    }
    std::string text;
    for (const std::vector<std::string_view>* each : {&shorts, &longs}) {
        for (const std::string_view name : *each) {
            text += (text.empty() ? "" : ",") + std::string(name);
        }
    }
    if (std::holds_alternative<bool Options::*>(row.field)) return text;
    text += ' ' + std::string(row.valueName);
    if (!row.choices.empty()) {
        text += ":{";
        for (const std::string& choice : row.choices) {
            text += (choice == row.choices.front() ? "" : ",") + choice;
        }
        text += '}';
    }
    if (row.showsDefault && !DefaultOf(row).empty()) text += '=' + DefaultOf(row);
    if (std::holds_alternative<std::vector<std::string> Options::*>(row.field)) text += " ...";
    return text;
}

}  // namespace

std::string HelpText() {
    const std::span<const OptionRow> rows = OptionRows();
    std::string help = std::string(kDescription) + "\nUsage: drelvo-cli [OPTIONS]";
    std::string positionals;
    std::vector<std::string_view> groups;
    for (const OptionRow& row : rows) {
        if (row.Positional()) {
            help += " [" + std::string(row.names) + "]";
            positionals += OptionLine(std::string(row.names), row.help);
        } else if (std::ranges::find(groups, row.group) == groups.end()) {
            groups.push_back(row.group);
        }
    }
    help += "\n\nPositionals:\n" + positionals;
    for (const std::string_view group : groups) {
        help += "\n" + std::string(group) + ":\n";
        for (const OptionRow& row : rows) {
            if (!row.Positional() && row.group == group) {
                help += OptionLine(NamesAndValue(row), row.help);
            }
        }
        help += "\n";
    }
    help += "\nOptions:\n" + OptionLine("--version", "print the version and exit") +
            OptionLine("-h,--help", "print this help and exit");
    return help + "\n" + ScanModesHelp() + "\n";
}

std::string VersionText() { return "drelvo-cli " DRELVO_VERSION "\n"; }

}  // namespace drelvo::cli
