/*
 * Checks that command-line words and an Options value turn into each other without loss, and that
 * both ways of refusing options use the same words. Two tests make a round trip: an Options goes
 * through ArgumentsOf, the resulting words through ParseCommandLine, and the outcome must equal
 * the start in its values and in the rows marked as given. A table of literal command lines pins
 * down the reading itself, with exact error texts. The last test compares OptionsProblem, which
 * sees just the values, with the parser followed by UsageProblem. ShellLine labels failures with
 * the command line concerned.
 */
#include "cli/options_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "glyph/options/options_as_arguments.h"
#include "glyph/options/usage_checks.h"

namespace drelvo::cli {
namespace {

/// `args` parsed as drelvo-cli parses its own, and which options they gave.
std::pair<Options, GivenOptions> Parsed(const std::vector<std::string>& args) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    // This is an EXPECT because gtest's fatal ASSERT macros need a function returning void. After
    // a failure the pair is still returned, so the caller's comparisons run too and may fail as a
    // consequence.
    EXPECT_EQ(parsed.problem, std::nullopt);
    return {parsed.options, parsed.given};
}

Options OneCharacter() {
    Options options;
    options.text = "汉";
    return options;
}

Options MenuTable() {
    Options options;
    options.text = "温度设置\n当前温度 23.5℃";
    options.all = true;
    // The spaces and the apostrophe must come back untouched: the arguments travel as separate
    // words, with no shell in between to split or unquote them.
    options.fontPath = "/home/me/My Fonts/wqy's zen hei.ttc";
    options.face = 2;
    options.size = "12";
    options.layout = "ssd1306";
    options.widths = "proportional";
    options.asciiFontPath = "/usr/share/unifont/unifont.hex";
    options.name = "menu";
    options.storage = "avr";
    options.preview = true;
    options.strings = true;
    options.headerPath = "menu.h";
    options.outputPath = "menu.c";
    return options;
}

// Leaves text unset and takes inputs instead. The values need not make sense together, since the
// round-trip test that uses them doesn't call UsageProblem.
Options EveryOtherOption() {
    Options options;
    // Several values for one option, whose order counts because the lists are compared as vectors;
    // "-" is among them as a value that starts like an option.
    options.inputs = {"a.txt", "-", "b c.txt"};
    options.inputEncoding = "gbk";
    options.encoding = "gbk";
    options.skipAscii = true;
    options.unique = true;
    options.sort = true;
    options.codes = "unicode";
    options.skipMissing = true;
    options.size = "24x16";
    options.offset = "1,-2";
    options.layout = "dias";
    options.bytes = "columns";
    options.bitOrder = "lsb";
    options.negative = true;
    options.format = "hex";
    options.assembler = "sdas8051";
    options.storage = "static const";
    options.verbose = true;
    return options;
}

Options TextLikeAnOption() {
    Options options;
    options.text = "-5℃";
    options.all = true;
    return options;
}

Options FaceList() {
    Options options;
    options.listFaces = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    return options;
}

// What a window sets, said as a command line, is what drelvo-cli reads back from it: no
// option lost, none added, the text whatever it looks like.
TEST(OptionsParserTest, TheCommandLineReadsBackAsTheSameOptions) {
    // The sets are listed as functions, so each Options is built inside the loop; a new set is
    // covered once its function is added to this list.
    for (Options (*const make)() :
         {OneCharacter, MenuTable, EveryOtherOption, TextLikeAnOption, FaceList}) {
        const Options options = make();
        const std::vector<std::string> args = ArgumentsOf(options);
        SCOPED_TRACE(ShellLine(args));
        const auto [parsed, given] = Parsed(args);
        EXPECT_EQ(parsed, options);
        // The parser notes the rows it met, while GivenIn works them out from the values alone.
        // Comparing the two catches an option that was written needlessly, which equal values
        // would not show.
        EXPECT_EQ(given.rows, GivenIn(options).rows);
    }
}

/// A value for `row` other than its default, that its checks take.
std::string ValueOtherThanTheDefault(const OptionRow& row, const std::string& byDefault) {
    for (const std::string& choice : row.choices) {
        if (choice != byDefault) return choice;
    }
    // Samples for rows that have a check but no list of choices. A new row of that kind needs an
    // entry here, as does an int row without choices: the text returned at the end would make the
    // caller's std::stoi throw.
    const std::pair<std::string_view, std::string> checked[] = {
        {"--size", "24x16"},          {"--offset", "1,-2"},         {"--face", "3"},
        {"--fallback", "lv_font_14"}, {"--picture-size", "128x64"}, {"--threshold", "100"}};
    for (const auto& [name, value] : checked) {
        if (row.LongName() == name) return value;
    }
    EXPECT_EQ(row.check, nullptr) << row.names << " needs a value here that its check takes";
    // Starts with a dash and holds spaces and a comma, so a free-text value that resembles an
    // option has to survive the trip.
    return "-a value, with spaces";
}

// Each row, set on its own to something else than its default, is declared on the parser,
// written back by ArgumentsOf and read back to the same value: a new option is one row.
TEST(OptionsParserTest, EveryRowIsDeclaredWrittenBackAndReadBack) {
    const Options defaults;
    for (const OptionRow& row : OptionRows()) {
        SCOPED_TRACE(std::string(row.names));
        Options options;
        // The row's field is a pointer to a member of Options, held in a variant. The visitor
        // picks a new value by the member's type, and if constexpr drops the assignments that
        // would not compile for that type.
        std::visit(
            [&](auto field) {
                auto& value = options.*field;
                using Value = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>) {
                    value = true;
                } else if constexpr (std::is_same_v<Value, int>) {
                    value = std::stoi(ValueOtherThanTheDefault(row, std::to_string(value)));
                } else if constexpr (std::is_same_v<Value, std::string>) {
                    value = ValueOtherThanTheDefault(row, value);
                } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
                    value = ValueOtherThanTheDefault(row, "");
                } else {
                    // What remains is the list type. Two values are set, so that a repeated option
                    // is written and read back as well.
                    value = {ValueOtherThanTheDefault(row, ""), "-"};
                }
            },
            row.field);
        // Guards against an empty trial: were the value still the default, such as a bool that
        // starts out true, the comparisons below could pass without exercising the row. It ends
        // the whole test, not just this row.
        ASSERT_NE(options, defaults);
        const std::vector<std::string> args = ArgumentsOf(options);
        SCOPED_TRACE(ShellLine(args));
        const auto [parsed, given] = Parsed(args);
        EXPECT_EQ(parsed, options);
        EXPECT_EQ(given.rows, GivenIn(options).rows);
        EXPECT_TRUE(given.Has(row.WrittenName()));
    }
}

// How words become options: the forms a value is given in, what is text whatever it looks
// like, and the first problem or request ending the reading.
TEST(OptionsParserTest, ArgumentsAreReadAsCommandLinesUsuallyAre) {
    using Request = ParsedCommandLine::Request;
    struct Case {
        std::vector<std::string> args;
        std::string problem;  ///< empty when they are taken
        Request request = Request::Convert;
        // A plain function pointer, so the lambdas in the table cannot capture anything. Cases
        // that expect a problem leave it null, and their options go unexamined.
        void (*check)(const Options&) = nullptr;
    };
    // Order decides between a problem and a request: "--size 99 --help" reports the size, while
    // "--help --no-such" is a request for help. In "-ho" the h ends the reading before o can lack
    // its value.
    const Case cases[] = {
        {{"--size=12", "-ofont.c", "-H", "font.h", "汉"},
         "",
         Request::Convert,
         [](const Options& o) {
             EXPECT_EQ(o.size, "12");
             EXPECT_EQ(o.outputPath, "font.c");
             EXPECT_EQ(o.headerPath, "font.h");
             EXPECT_EQ(o.text, "汉");
         }},
        // A value is taken whatever it looks like, as getopt takes it.
        {{"-o", "--all", "汉"},
         "",
         Request::Convert,
         [](const Options& o) {
             EXPECT_EQ(o.outputPath, "--all");
             EXPECT_FALSE(o.all);
         }},
        {{"--scan", "SSD1306", "--input", "a.txt", "--input=-"},
         "",
         Request::Convert,
         [](const Options& o) {
             // The value was given as SSD1306 and is stored in the spelling of the choice. Option
             // names are stricter: --Format is refused further down.
             EXPECT_EQ(o.layout, "ssd1306");
             // Repeating --input appends, whereas a second --size is an error in a later case.
             EXPECT_EQ(o.inputs, (std::vector<std::string>{"a.txt", "-"}));
         }},
        {{"-5℃"}, "", Request::Convert, [](const Options& o) { EXPECT_EQ(o.text, "-5℃"); }},
        {{"-"}, "", Request::Convert, [](const Options& o) { EXPECT_EQ(o.text, "-"); }},
        {{"--", "--all"},
         "",
         Request::Convert,
         [](const Options& o) {
             EXPECT_EQ(o.text, "--all");
             EXPECT_FALSE(o.all);
         }},
        {{"--all=false", "--preview=YES", "汉"},
         "",
         Request::Convert,
         [](const Options& o) {
             EXPECT_FALSE(o.all);
             EXPECT_TRUE(o.preview);
         }},
        {{"--verbose", "--verbose", "汉"}, ""},
        {{"--all=maybe", "汉"}, "--all: maybe is not true or false"},
        {{"--size", "12", "--size", "16", "汉"}, "--size is given more than once"},
        {{"--size=", "汉"}, "--size:  is not N or WxH with sides of 8 to 64 dots"},
        {{"汉", "-o"}, "--output: 1 required FILE missing"},
        {{"--face", "99999999999999999999", "汉"},
         "--face: 99999999999999999999 is not a face number (0 or more)"},
        {{"汉", "字", "温"}, "The following arguments were not expected: 字 温"},
        {{"---all", "汉"}, "The following argument was not expected: ---all"},
        {{"--Format", "hex", "汉"}, "The following argument was not expected: --Format"},
        {{"-x", "汉"}, "The following argument was not expected: -x"},
        {{"--help", "--no-such"}, "", Request::Help},
        {{"-ho"}, "", Request::Help},
        {{"--size", "99", "--help"}, "--size: 99 is not N or WxH with sides of 8 to 64 dots"},
        {{"--no-such", "--version"}, "The following argument was not expected: --no-such"},
        {{"汉", "--version", "--help"}, "", Request::Version},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ShellLine(c.args));
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        // No problem counts as the empty string here, which lets the table write "" for command
        // lines that are taken.
        EXPECT_EQ(parsed.problem.value_or(""), c.problem);
        EXPECT_EQ(parsed.request, c.request);
        if (c.check) c.check(parsed.options);
    }
}

/// What drelvo-cli says of `args`: the parser's error or the usage check's; nothing when it
/// takes them.
std::optional<std::string> CommandLineProblem(const std::vector<std::string>& args) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    // A parser problem comes first; UsageProblem sees just options that were read without one.
    if (parsed.problem) return parsed.problem;
    return UsageProblem(parsed.options, parsed.given);
}

// A window checks its options without a parser: what it refuses, and the words it says it in,
// are drelvo-cli's for the same options said as arguments.
TEST(OptionsParserTest, OptionsAreRefusedAsTheCommandLineRefusesThem) {
    // The count must cover the highest index used below, as operator[] does not check it. A new
    // case needs a larger count.
    std::vector<Options> cases(24);
    for (Options& options : cases) {
        // A common start of text plus all, from which each case departs; those about options given
        // without all switch it off again.
        options.text = "温度";
        options.all = true;
    }
    // One above the largest side, 64, that the size message allows.
    cases[0].size = "65";
    cases[1].offset = "1";
    cases[2].face = -1;
    cases[3].format = "x";
    cases[4].layout = "y";
    cases[5].bytes = "q";
    cases[6].inputEncoding = "latin-1";
    cases[7].name = "2nd";
    cases[8].format = "bin";
    cases[8].widths = "proportional";
    cases[9].format = "hex";
    cases[9].headerPath = "font.h";
    cases[10].lookup = true;
    cases[11].format = "hex";
    cases[11].assembler = "sdas8051";
    cases[11].name = std::string(234, 'a');
    cases[12].all = false;
    cases[12].name = "menu";
    cases[13].all = false;
    cases[13].headerPath = "font.h";
    cases[14].inputEncoding = "gbk";
    cases[15].strings = true;
    cases[15].skipAscii = true;
    cases[16].format = "none";
    cases[17].format = "bin";
    cases[17].preview = true;
    cases[18].storage = "const /* flash */";
    cases[19].headerPath = "font.h";
    cases[19].storage = "static const";
    cases[20].headerPath = "font.h";
    cases[20].outputPath = "font.h";
    cases[21].text.reset();
    cases[21].all = false;
    cases[22].listFaces = "font.ttc";
    cases[23].size = "24x12";  // taken
    for (const Options& options : cases) {
        const std::vector<std::string> args = ArgumentsOf(options);
        SCOPED_TRACE(ShellLine(args));
        // Compares the two answers with each other, not with fixed words. Two empty results also
        // match, as in the last case, so this does not show by itself that a case is refused.
        EXPECT_EQ(OptionsProblem(options), CommandLineProblem(args));
    }
}

}  // namespace
}  // namespace drelvo::cli
