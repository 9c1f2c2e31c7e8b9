/*
 * Turns the words of a command line into option values by looking up each named option in the
 * table of rows. ParseCommandLine sorts the words: a name goes with its value to Take, which
 * checks the value and stores it in Options through the row's member pointer, while plain text is
 * gathered until the end. There the first text fills the positional row, if the table has one, and
 * what is left over is refused. The marks in parsed.given record which rows were given, and Take
 * uses them to recognise a repeat.
 */
#include "cli/options_parser.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <type_traits>

namespace drelvo::cli {
namespace {

constexpr std::string_view kHelpNames[] = {"-h", "--help"};
constexpr std::string_view kVersionName = "--version";

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

std::string Joined(const std::vector<std::string>& words, std::string_view between) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined += between;
        joined += word;
    }
    return joined;
}

/// A word that is TEXT however it begins: "-" alone (the standard input's name elsewhere),
/// and a negative number or anything else that begins with "-" and a digit ("-5℃").
bool IsText(std::string_view arg) {
    // The size is settled before arg[1] is read, and an empty word already counts as text by the
    // first test.
    return !arg.starts_with('-') || arg.size() == 1 || (arg[1] >= '0' && arg[1] <= '9');
}

/// The value of a flag given as --flag=VALUE, as scripts write it for tools that take it.
std::optional<bool> FlagValue(std::string_view value) {
    const std::string word = Lowered(value);
    for (const std::string_view yes : {"true", "yes", "on", "1"}) {
        if (word == yes) return true;
    }
    for (const std::string_view no : {"false", "no", "off", "0"}) {
        if (word == no) return false;
    }
    return std::nullopt;
}

/// `value` given to `row`, set in its field of `options`; why it is refused otherwise.
/// `value` is empty for a flag given bare; `again` when the row was given before.
std::optional<std::string> Take(const OptionRow& row, const std::optional<std::string>& value,
                                bool again, Options& options) {
    const std::string name(row.LongName());
    std::string text = value.value_or("");
    if (!row.choices.empty()) {
        // Both sides are lowered, so case does not matter. The row's own spelling then replaces
        // the user's, and that is what the check and the field see.
        const auto choice = std::ranges::find(row.choices, Lowered(text), Lowered);
        if (choice == row.choices.end()) {
            return name + ": " + text + " not in {" + Joined(row.choices, ",") + "}";
        }
        text = *choice;
    }
    // Runs before the field is touched, so a value refused here leaves the options as they were.
    if (row.check) {
        if (std::string problem = row.check(text); !problem.empty()) return name + ": " + problem;
    }
    // The type of the field decides how the text is read and whether a repeat is allowed: a flag
    // takes the last value, a list grows, and any other field may be given once.
    return std::visit(
        [&](auto field) -> std::optional<std::string> {
            auto& held = options.*field;
            using Held = std::remove_cvref_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, bool>) {
                // Tests value rather than text, since text cannot tell a bare --flag, which means
                // true, from --flag= with nothing after it, which is refused.
                const std::optional<bool> flag = value ? FlagValue(*value) : true;
                if (!flag) return name + ": " + *value + " is not true or false";
                held = *flag;
                return std::nullopt;
            } else if constexpr (std::is_same_v<Held, std::vector<std::string>>) {
                held.push_back(text);
                return std::nullopt;
            } else {
                if (again) return name + " is given more than once";
                if constexpr (std::is_same_v<Held, int>) {
                    const char* end = text.data() + text.size();
                    const auto [stop, error] = std::from_chars(text.data(), end, held);
                    // Both tests are needed: "12x" stops at the x without an error, while a number
                    // too large for int is read to its end and shows by the error alone.
                    if (stop != end || error != std::errc()) {
                        return name + ": " + text + " is not a number";
                    }
                } else {
                    held = text;
                }
                return std::nullopt;
            }
        },
        row.field);
}

bool IsFlag(const OptionRow& row) { return std::holds_alternative<bool Options::*>(row.field); }

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    using Request = ParsedCommandLine::Request;
    ParsedCommandLine parsed;
    const std::span<const OptionRow> rows = OptionRows();
    const auto positional = std::ranges::find_if(rows, &OptionRow::Positional);
    std::vector<std::string> text;
    bool onlyText = false;
    const auto fail = [&](std::string problem) {
        parsed.problem = std::move(problem);
        return parsed;
    };
    for (std::size_t next = 0; next < args.size();) {
        std::string arg = args[next++];
        if (onlyText || IsText(arg)) {
            text.push_back(std::move(arg));
            continue;
        }
        if (arg == "--") {
            onlyText = true;
            continue;
        }
        // -abc is -a followed by -bc, or by the value bc when -a takes one.
        while (!arg.empty()) {
            // Each pass handles one option. With -abc, name is "-a" and rest is "bc"; if -a is a
            // flag, arg becomes "-bc" and the next pass reads -b.
            std::string name = arg;
            std::optional<std::string> attached;
            std::string rest;
            if (arg.starts_with("--")) {
                if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
                    name = arg.substr(0, equals);
                    attached = arg.substr(equals + 1);
                }
            } else if (arg.size() > 2) {
                name = arg.substr(0, 2);
                rest = arg.substr(2);
            }
            arg.clear();
            if (std::ranges::find(kHelpNames, name) != std::end(kHelpNames)) {
                parsed.request = Request::Help;
                return parsed;
            }
            if (name == kVersionName) {
                parsed.request = Request::Version;
                return parsed;
            }
            const OptionRow* row = FindOptionRow(name);
            // The positional row is filled from plain text after the loop, so naming it here is
            // refused like an unknown option.
            if (!row || row->Positional()) {
                return fail("The following argument was not expected: " + name);
            }
            std::optional<std::string> value = attached;
            if (IsFlag(*row)) {
                if (!rest.empty()) arg = "-" + rest;
            } else if (!rest.empty()) {
                value = rest;
            } else if (!value) {
                if (next == args.size()) {
                    return fail(std::string(row->LongName()) + ": 1 required " +
                                std::string(row->valueName) + " missing");
                }
                // The next word is taken whatever it looks like, so "-5" or even "--help" can be a
                // value here.
                value = args[next++];
            }
            // The row's place in the table is also its index in given.rows, which holds as long as
            // FindOptionRow points into the table that OptionRows returns.
            const auto index = static_cast<std::size_t>(row - rows.data());
            if (auto problem = Take(*row, value, parsed.given.rows[index], parsed.options)) {
                return fail(*std::move(problem));
            }
            // Set after Take, which has to see whether the row was given earlier.
            parsed.given.rows[index] = true;
        }
    }
    if (!text.empty() && positional != rows.end()) {
        // Stored directly, not through Take, so the row's choices and check are not applied. Its
        // field must be an optional string, or std::get throws.
        parsed.options.*std::get<std::optional<std::string> Options::*>(positional->field) =
            text.front();
        parsed.given.rows[static_cast<std::size_t>(positional - rows.begin())] = true;
        text.erase(text.begin());
    }
    if (text.size() == 1) return fail("The following argument was not expected: " + text[0]);
    if (!text.empty())
        return fail("The following arguments were not expected: " + Joined(text, " "));
    return parsed;
}

}  // namespace drelvo::cli
