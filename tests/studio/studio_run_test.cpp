#include "studio/studio_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "tests/studio/narrow_font.h"

namespace drelvo::studio {
namespace {

/// What the studio starts with: 汉字ABC as one table from the build's HZK16.
Options Start() {
    Options options;
    options.text = "汉字ABC";
    options.all = true;
    options.fontPath = DRELVO_GENERATED_HZK16;
    return options;
}

/// drelvo-cli's standard output for `args`.
std::string CliOutput(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::Run(args, in, out, err), 0) << err.str();
    return out.str();
}

// The window and the command line it shows cannot disagree: what the studio would save is
// what drelvo-cli writes with those arguments, byte for byte.
TEST(StudioRunTest, OutputIsWhatTheShownCommandLineWrites) {
    std::vector<Options> cases(5, Start());
    cases[1].format = "hex";
    cases[1].assembler = "sdas8051";
    cases[1].layout = "dias-corrected";
    cases[2].format = "bin";
    cases[2].negative = true;
    const drelvo::testing::TempFolder folder;
    cases[3].text = "AB\n汉BA";
    cases[3].fontPath = testing::NarrowFont(folder);
    cases[3].widths = "proportional";
    cases[3].strings = true;
    cases[3].preview = true;
    cases[3].storage = "avr";
    cases[4].unique = true;
    cases[4].sort = true;
    cases[4].codes = "unicode";
    cases[4].bytes = "columns";
    cases[4].bitOrder = "lsb";
    for (const Options& options : cases) {
        const StudioOutcome outcome = RunStudio(options);
        SCOPED_TRACE(::testing::PrintToString(outcome.arguments));
        ASSERT_FALSE(outcome.usageProblem) << *outcome.usageProblem;
        ASSERT_TRUE(outcome.result.succeeded);
        EXPECT_FALSE(outcome.output.empty());
        EXPECT_EQ(outcome.output, CliOutput(outcome.arguments));
    }
}

TEST(StudioRunTest, OptionsThatCannotGoTogetherAreRefusedInTheCommandLinesWords) {
    Options proportionalBin = Start();
    proportionalBin.format = "bin";
    proportionalBin.widths = "proportional";
    Options tooLarge = Start();
    tooLarge.size = "65";
    Options badName = Start();
    badName.name = "2nd";
    for (const auto& [options, words] :
         {std::pair{proportionalBin, "--format bin has no place for"},
          std::pair{tooLarge, "--size"}, std::pair{badName, "is not a C identifier"}}) {
        const StudioOutcome outcome = RunStudio(options);
        ASSERT_TRUE(outcome.usageProblem);
        EXPECT_NE(outcome.usageProblem->find(words), std::string::npos) << *outcome.usageProblem;
        EXPECT_TRUE(outcome.output.empty());
    }
}

// A character the font lacks is shown at its line and column, and nothing is written until
// the missing ones are skipped; the glyphs of the others are there to preview meanwhile.
TEST(StudioRunTest, MissingCharactersAreListedAndStopTheOutputUntilSkipped) {
    Options options = Start();
    options.text = "汉\nA€B";  // HZK16 has no cell for the euro sign
    StudioOutcome outcome = RunStudio(options);
    EXPECT_FALSE(outcome.result.succeeded);
    EXPECT_TRUE(outcome.output.empty());
    const GlyphTable& table = outcome.result.table;
    ASSERT_EQ(table.problems.size(), 1u);
    const TextPosition at = table.CharacterOf(table.problems[0]).at;
    EXPECT_EQ(at.line, 2);
    EXPECT_EQ(at.column, 2);
    EXPECT_EQ(table.glyphs.size(), 3u);  // 汉, A and B

    options.skipMissing = true;
    outcome = RunStudio(options);
    EXPECT_TRUE(outcome.result.succeeded);
    EXPECT_EQ(outcome.output, CliOutput(outcome.arguments));
    EXPECT_NE(std::string(outcome.output).find("0x41"), std::string::npos);
}

// The display's preview has every line in glyphs, whether or not the output spells them.
TEST(StudioRunTest, LinesAreSpelledForThePreviewButWrittenOnlyWhenAsked) {
    Options options = Start();
    options.text = "汉字\nAB";
    const StudioOutcome outcome = RunStudio(options);
    ASSERT_EQ(outcome.lines.size(), 2u);
    EXPECT_EQ(outcome.lines[0].glyphs.size(), 2u);
    EXPECT_EQ(outcome.lines[1].glyphs.size(), 2u);
    EXPECT_EQ(outcome.output.find("font_str_0"), std::string::npos);

    options.strings = true;
    EXPECT_NE(RunStudio(options).output.find("font_str_0"), std::string::npos);
}

}  // namespace
}  // namespace drelvo::studio
