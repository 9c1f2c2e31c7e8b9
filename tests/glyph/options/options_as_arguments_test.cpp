/*
 * Checks both steps from options to a command line: ArgumentsOf turns options into words, and
 * ShellLine joins words into one quoted line. Except on Windows, a real shell also splits each
 * line again, which must give back the same words.
 */
#include "glyph/options/options_as_arguments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace drelvo {
namespace {

TEST(OptionsAsArgumentsTest, OnlyWhatDiffersFromTheDefaultsIsSaid) {
    Options options;
    EXPECT_EQ(ArgumentsOf(options), std::vector<std::string>{});
    options.text = "汉";
    EXPECT_EQ(ArgumentsOf(options), std::vector<std::string>{"汉"});
    // A text starting with a dash follows "--", so that it is not taken for an option.
    options.text = "-5℃";
    options.all = true;
    EXPECT_EQ(ArgumentsOf(options), (std::vector<std::string>{"--all", "--", "-5℃"}));
}

// A single quote inside a word closes the quoting, is escaped, and reopens it; an empty word needs
// '' or it would vanish.
TEST(OptionsAsArgumentsTest, ShellLineQuotesWhatTheShellWouldTakeApart) {
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--size", "16x12", "--font", "/usr/share/a.ttf"}, "--size 16x12 --font /usr/share/a.ttf"},
        {{"--all", "温度 23.5℃"}, "--all '温度 23.5℃'"},
        {{"--all", "汉字"}, "--all 汉字"},
        {{"--font", "wqy's.ttc"}, "--font 'wqy'\\''s.ttc'"},
        {{"--all", "$HOME `x` \"q\" * ; & |"}, "--all '$HOME `x` \"q\" * ; & |'"},
        {{"--all", "a\nb"}, "--all 'a\nb'"},
        {{"--name", ""}, "--name ''"},
    };
    for (const auto& [args, line] : cases) {
        EXPECT_EQ(ShellLine(args), line);
#ifndef _WIN32
        // And the shell itself takes the line apart into the same words.
        const std::string command = "printf '<%s>' " + line;
        // The shell's printf repeats its format for each word, so the brackets show where words
        // begin and end.
        FILE* shell = popen(command.c_str(), "r");
        ASSERT_NE(shell, nullptr);
        std::string words;
        // An int keeps EOF distinct from every byte value.
        for (int c = std::fgetc(shell); c != EOF; c = std::fgetc(shell))
            words += static_cast<char>(c);
        EXPECT_EQ(pclose(shell), 0);
        std::string expected;
        for (const std::string& arg : args) expected += "<" + arg + ">";
        EXPECT_EQ(words, expected) << line;
#endif
    }
}

}  // namespace
}  // namespace drelvo
