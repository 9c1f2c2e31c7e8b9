#include "cli/options_parser.h"

#include <type_traits>

namespace drelvo::cli {
namespace {

constexpr const char* kVersion = "drelvo-cli " DRELVO_VERSION;

/// `row` declared on `app`, filling its field of `options`.
CLI::Option* Declare(CLI::App& app, const OptionRow& row, Options& options) {
    const std::string names(row.names);
    CLI::Option* option = std::visit(
        [&](auto field) -> CLI::Option* {
            auto& value = options.*field;
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, bool>) {
                return app.add_flag(names, value, row.help);
            } else {
                return app.add_option(names, value, row.help);
            }
        },
        row.field);
    if (!std::holds_alternative<bool Options::*>(row.field)) {
        option->type_name(std::string(row.valueName));
    }
    if (std::holds_alternative<std::vector<std::string> Options::*>(row.field)) {
        option->allow_extra_args(false);
    }
    if (!row.choices.empty()) option->transform(CLI::IsMember(row.choices, CLI::ignore_case));
    if (row.check) option->check(row.check, "");
    if (row.showsDefault) option->capture_default_str();
    option->group(std::string(row.group));
    return option;
}

}  // namespace

OptionsParser::OptionsParser(CLI::App& app, Options& options) : m_app(app) {
    app.allow_windows_style_options(false);
    app.get_formatter()->column_width(30);
    m_declared.reserve(OptionRows().size());
    for (const OptionRow& row : OptionRows()) m_declared.push_back(Declare(app, row, options));
    app.footer(ScanModesHelp());
    app.set_version_flag("--version", kVersion, "print the version and exit");
    app.set_help_flag("-h,--help", "print this help and exit");
}

void OptionsParser::Parse(const std::vector<std::string>& args) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    m_app.parse(reversed);
}

GivenOptions OptionsParser::Given() const {
    GivenOptions given;
    for (std::size_t n = 0; n < m_declared.size(); ++n) given.rows[n] = m_declared[n]->count() > 0;
    return given;
}

}  // namespace drelvo::cli
