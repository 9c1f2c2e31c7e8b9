/*
 * Checks the conversion of an Options value into command-line words, and of those words into a
 * line for a shell. Builder functions fill sample Options; ArgumentsOf turns each into words, and
 * Parsed feeds the words through the option parser so the result can be compared with the sample.
 * ShellLine is checked against literal text and, outside Windows, by letting a real shell split
 * the line again.
 */
#include "options_as_arguments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "options.h"

namespace drelvo::cli {
namespace {

/// `args` parsed as drelvo-cli parses its own.
Options Parsed(const std::vector<std::string>& args) {
    CLI::App app;
    Options options;
    // Declaring comes first: ParseArguments is given only app, so parsed values reach options
    // through what was declared here.
    DeclareOptions(app, options);
    ParseArguments(app, args);
    return options;
}

Options OneCharacter() {
    Options options;
    options.text = "汉";
    return options;
}

// The newline in the text and the space and apostrophe in the font path must survive as plain
// argument content, since no shell quoting is involved in the round trip.
Options MenuTable() {
    Options options;
    options.text = "温度设置\n当前温度 23.5℃";
    options.all = true;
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

// Takes its input from files instead of text, and gives size, layout and storage other values than
// MenuTable does.
Options EveryOtherOption() {
    Options options;
    options.inputs = {"a.txt", "-", "b c.txt"};
    options.inputEncoding = "gbk";
    options.encoding = "gbk";
    options.selection.skipAscii = true;
    options.selection.unique = true;
    options.selection.sortByCode = true;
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
TEST(OptionsAsArgumentsTest, TheCommandLineReadsBackAsTheSameOptions) {
    // An option left at its default in these samples would compare equal even if ArgumentsOf
    // dropped it, so a new option needs a non-default value in one of them.
    for (const Options& options :
         {OneCharacter(), MenuTable(), EveryOtherOption(), TextLikeAnOption(), FaceList()}) {
        const std::vector<std::string> args = ArgumentsOf(options);
        SCOPED_TRACE(ShellLine(args));
        EXPECT_EQ(Parsed(args), options);
    }
}

TEST(OptionsAsArgumentsTest, OnlyWhatDiffersFromTheDefaultsIsSaid) {
    EXPECT_EQ(ArgumentsOf(OneCharacter()), std::vector<std::string>{"汉"});
    // The "--" ends the options, so that "-5℃" is read as text despite its leading dash.
    EXPECT_EQ(ArgumentsOf(TextLikeAnOption()), (std::vector<std::string>{"--all", "--", "-5℃"}));
}

TEST(OptionsAsArgumentsTest, ShellLineQuotesWhatTheShellWouldTakeApart) {
    // An apostrophe cannot stand inside single quotes, so the quotes close, an escaped apostrophe
    // follows, and they open again.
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
        // begin and end: --name '' prints <--name><>.
        FILE* shell = popen(command.c_str(), "r");
        ASSERT_NE(shell, nullptr);
        std::string words;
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
}  // namespace drelvo::cli
