/*
 * Exercises the command line by its visible results: exit status, standard output and standard
 * error, compared mostly as exact text. The fixture tests hand an argument vector to Run against a
 * synthetic font written to a temporary folder, so expected bytes can be worked out by hand. The
 * tests for non-Windows systems start the built program through a shell and read the font beside
 * it. In the cases here, status 0 goes with output, even when a warning is printed, 1 with a font
 * or text that cannot be used, and 2 with arguments that cannot be used.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "glyph/options/option_rows.h"
#include "tests/cli/run_cli.h"
#include "tests/support/glyph_fixtures.h"
#include "tests/support/temp_folder.h"

namespace drelvo::cli {
namespace {

using drelvo::testing::HanCountingFont;
using drelvo::testing::TempFolder;
using testing::Result;
#ifndef _WIN32
using testing::RunCommand;
using testing::RunProgram;
#endif

// The leading :: in ::testing::Test is needed: plain testing in this namespace finds the project's
// own helpers, such as Result, and not GoogleTest. GoogleTest builds a new fixture object for each
// test, so no test sees files that another one wrote.
class CommandLineTest : public ::testing::Test {
  protected:
    // Must stay declared before font, whose initializer writes into this folder; members are
    // initialized in order of declaration.
    TempFolder folder;
    const std::string font = folder.Write("HZK16", HanCountingFont());

    // The qualified name matters: an unqualified Run here would find this method and recurse
    // without end.
    static Result Run(const std::vector<std::string>& args) { return testing::Run(args); }
};

// Expected bytes follow from the counting glyph, whose 32 stored bytes are 0x00 to 0x1f, two to a
// row. Under dias-corrected the left byte of each row is bit-reversed and the right one kept, so
// the second row, 0x02,0x03, becomes 0x40,0x03.
TEST_F(CommandLineTest, HanInEachModeAndFormat) {
    struct Case {
        std::vector<std::string> options;
        // Compared byte for byte, line ends included: each row of numbers is preceded by \r\n,
        // while the output ends in a lone \n.
        std::string out;
    };
    // The first case is the KS0108 default: each byte is eight dots of one column, top dot in bit
    // 0, upper left quarter first, then upper right, lower left and lower right. Column 4 is bit 3
    // of the left bytes 0x00,0x02 to 0x0e, set in rows 4 to 7, which gives 0xf0. The last case
    // also shows that values are taken after an equals sign and in either letter case.
    const Case cases[] = {
        {{},
         "/*汉*/unsigned char X[32]={"
         "\r\n0x00,0x00,0x00,0x00,0xf0,0xcc,0xaa,0x00,"
         "\r\n0x00,0x00,0x00,0x00,0xf0,0xcc,0xaa,0xff,"
         "\r\n0x00,0x00,0x00,0xff,0xf0,0xcc,0xaa,0x00,"
         "\r\n0x00,0x00,0x00,0xff,0xf0,0xcc,0xaa,0xff};\n"},
        // --layout is --scan by the word the tables' headers use.
        {{"--layout", "dias-corrected", "--format", "hex"},
         "/*汉*/\n"
         "\r\nDB\t000,001,040,003,020,005,060,007,"
         "\r\nDB\t010,009,050,00b,030,00d,070,00f,"
         "\r\nDB\t008,011,048,013,028,015,068,017,"
         "\r\nDB\t018,019,058,01b,038,01d,078,01f,\n"},
        {{"--scan", "dias-corrected", "--format", "hex"},
         "/*汉*/\n"
         "\r\nDB\t000,001,040,003,020,005,060,007,"
         "\r\nDB\t010,009,050,00b,030,00d,070,00f,"
         "\r\nDB\t008,011,048,013,028,015,068,017,"
         "\r\nDB\t018,019,058,01b,038,01d,078,01f,\n"},
        // The counting glyph in rows as stored, every bit inverted.
        {{"--scan", "dias", "--negative"},
         "/*汉*/unsigned char X[32]={"
         "\r\n0xff,0xfe,0xfd,0xfc,0xfb,0xfa,0xf9,0xf8,"
         "\r\n0xf7,0xf6,0xf5,0xf4,0xf3,0xf2,0xf1,0xf0,"
         "\r\n0xef,0xee,0xed,0xec,0xeb,0xea,0xe9,0xe8,"
         "\r\n0xe7,0xe6,0xe5,0xe4,0xe3,0xe2,0xe1,0xe0};\n"},
        // KS0108 pages with the top dot in bit 7: the KS0108 bytes bit-reversed.
        {{"--bit-order", "msb"},
         "/*汉*/unsigned char X[32]={"
         "\r\n0x00,0x00,0x00,0x00,0x0f,0x33,0x55,0x00,"
         "\r\n0x00,0x00,0x00,0x00,0x0f,0x33,0x55,0xff,"
         "\r\n0x00,0x00,0x00,0xff,0x0f,0x33,0x55,0x00,"
         "\r\n0x00,0x00,0x00,0xff,0x0f,0x33,0x55,0xff};\n"},
        {{"--scan=DIAS", "--format=C"},
         "/*汉*/unsigned char X[32]={"
         "\r\n0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,"
         "\r\n0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f,"
         "\r\n0x10,0x11,0x12,0x13,0x14,0x15,0x16,0x17,"
         "\r\n0x18,0x19,0x1a,0x1b,0x1c,0x1d,0x1e,0x1f};\n"},
    };
    for (const Case& c : cases) {
        // Every case fails at the same lines below, so the trace is what tells which options were
        // in use.
        SCOPED_TRACE(::testing::PrintToString(c.options));
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--font", font, "汉"});
        const Result result = Run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

// The four bytes are two characters, 汉 and 字, in code page 936. They must come back unchanged in
// the comment, not turned into UTF-8.
TEST_F(CommandLineTest, GbkEncodingTakesAndGivesCodePage936Bytes) {
    const Result result =
        Run({"--encoding", "gbk", "--scan", "dias", "--font", font, "\xba\xba\xd7\xd6"});
    EXPECT_EQ(result.status, 0);
    // Cuts at the first \r, so only the opening line is compared and the glyph bytes are left to
    // the other tests.
    EXPECT_EQ(result.out.substr(0, result.out.find('\r')),
              "/*\xba\xba\xd7\xd6*/unsigned char X[32]={");
}

// An empty font file is a warning, not an error: the status stays 0 and a full cell of zeros is
// printed. The range in the warning is that of the full-width A in GB2312 row 3: cell 2 x 94 + 32
// = 220, at 32 bytes a cell, starts at 7040 and ends at 7071.
TEST_F(CommandLineTest, ShortFontPrintsTheBlankGlyphWithAWarning) {
    const std::string empty = folder.Write("empty", {});
    const Result result = Run({"--font", empty, "A"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "/*A*/unsigned char X[32]={"
              "\r\n0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,"
              "\r\n0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,"
              "\r\n0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,"
              "\r\n0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00};\n");
    EXPECT_EQ(result.err, "drelvo-cli: warning: the font file " + empty +
                              " ends before the glyph of A (0x41) (bytes 7040 to 7071); the "
                              "missing dots are left blank\n");
}

// One character is all a TEXT without --all gives, the rest only in the comment: said on
// the standard error, for a user who meant every character.
TEST_F(CommandLineTest, ALongerTextWithoutAllConvertsItsFirstCharacterAndSaysSo) {
    const Result one = Run({"--font", font, "汉"});
    const Result more = Run({"--font", font, "汉字"});
    EXPECT_EQ(one.err, "");
    EXPECT_EQ(more.status, 0);
    // Compares from the equals sign on, because the comments before it differ by design while the
    // dots must not.
    EXPECT_EQ(more.out.substr(more.out.find('=')), one.out.substr(one.out.find('=')));
    EXPECT_TRUE(more.out.starts_with("/*汉字*/")) << more.out;
    EXPECT_EQ(more.err,
              "drelvo-cli: warning: TEXT has 2 characters and only the first is converted (--all "
              "converts every one)\n");
    EXPECT_EQ(Run({"--font", font, "汉\n"}).err, "") << "a line break is no character";
}

TEST_F(CommandLineTest, HelpAndVersion) {
    const Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: drelvo-cli [OPTIONS] [TEXT]"), std::string::npos);
    // Each value named once, as the option takes it.
    for (const char* option : {"  --face N  ", "  --size SIZE=16  ", "  --offset X,Y=0,0  "}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
    }
    // Short names first, choices and defaults after the value, "..." where it may be given
    // again; a description whose names reach its column starts on the next line, and its own
    // lines are indented as far.
    const std::string column(30, ' ');
    // The description column is 30 characters in. "  -H,--header FILE" takes 18, so 12 spaces
    // follow it; the names and choices of --input-encoding run past 30, so its description moves
    // to the next line.
    const std::string lines[] = {
        "\n  -H,--header FILE            also write", "\n  --input FILE ...            convert",
        "\n  --input-encoding ENCODING:{auto,utf-8,gbk}=auto\n" + column + "encoding",
        "(\"\" for none). Targets:\n" + column + "  const: "};
    for (const std::string& line : lines) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line << "\n" << help.out;
    }
    // Walks the option table itself, so a new row is covered without a change here. Only the first
    // line of each help text is sought, since later lines are indented in the output and would not
    // match as stored.
    for (const OptionRow& row : OptionRows()) {
        EXPECT_NE(help.out.find(row.help.substr(0, row.help.find('\n'))), std::string::npos)
            << row.names;
    }
    // DRELVO_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(Run({"--version"}).out, "drelvo-cli " DRELVO_VERSION "\n");
}

TEST_F(CommandLineTest, BadInputGetsOneLineAndNothingOnStandardOutput) {
    const std::filesystem::path missing = folder.path() / "missing";
    const std::string folderPath = folder.path().string();
    // The message is held without the "drelvo-cli: " prefix and the final line break, which the
    // loop adds. A line break inside an argument is expected back as the two characters \n, which
    // keeps the message on one line.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Numbers in the messages can be checked by hand. A 12x12 cell takes 24 bytes and 282752
    // leaves 8 over, while it is exactly 94 rows of 94 cells of 32 bytes. For 0x8140 the cell is
    // (0x81 - 0xa1) x 94 + (0x40 - 0xa1) = -3105, times 32 is -99360. For 0xc040 the same sum
    // gives 2817, which is also the cell of 0xbefc, 军; a check of the offset alone would accept it
    // and print the wrong glyph.
    const Case cases[] = {
        {{"--font", missing.string(), "汉"},
         1,
         "cannot open the font file " + missing.string() +
             " (it is missing, unreadable or a folder)"},
        {{"--font", folderPath, "汉"},
         1,
         "cannot open the font file " + folderPath + " (it is missing, unreadable or a folder)"},
        {{"--font", font, "--size", "12", "汉"},
         1,
         font + ": the file is no HZK grid of 12x12 cells: its 282752 bytes are not a whole "
                "number of 24-byte cells; they are whole rows of 16x16 cells (--size 16)"},
        {{"--font", font, "--face", "-1", "汉"},
         2,
         "--face: -1 is not a face number (0 or more) (see drelvo-cli --help)"},
        {{"--font", font, "丂"},
         1,
         "丂 (0x8140) lies outside the GB2312 grid of HZK16: its glyph offset -99360 is before the "
         "start of the font file"},
        // Its offset lands in the cell of 军; it has none of its own.
        {{"--font", font, "繞"},
         1,
         "繞 (0xc040) lies outside the GB2312 grid of HZK16: it has no cell of its own in the "
         "font file"},
        {{"--font", font, "€"},
         1,
         "€ (0x80) lies outside the GB2312 grid of HZK16: it has no cell of its own in the font "
         "file"},
#ifndef _WIN32
        {{"--font", "/dev/zero", "汉"},
         1,
         "cannot open the font file /dev/zero (it is a FIFO, a device or a socket, not a regular "
         "file)"},
#endif
        {{"--font", "a\nb", "汉"},
         1,
         "cannot open the font file a\\nb (it is missing, unreadable or a folder)"},
        {{"--font", font, "--encoding", "gbk", "\xba\n"},
         1,
         "TEXT: the bytes ba 0a at byte 0 are not code page 936 (GBK) text"},
        {{"--font", font, "--encoding", "gbk", "\xfe\xff"},
         1,
         "TEXT: the bytes fe ff at byte 0 are not code page 936 (GBK) text"},
        {{"--font", font, "--encoding", "gbk", "\xff"},
         1,
         "TEXT: the bytes ff at byte 0 are not code page 936 (GBK) text"},
        {{"--font", font, "\U000E0041"},
         1,
         "TEXT: the character \U000E0041 (U+E0041) has no code in code page 936 (GBK)"},
        {{"--font", font, "--scan", "a\nb", "汉"},
         2,
         "--scan: a\\nb not in "
         "{ks0108,dias-corrected,dias,ssd1306,sh1106,st7565,st7920,ssd1322,ssd1327} (see "
         "drelvo-cli --help)"},
        {{"--font", font, "--encoding", "gbk", "\xba"},
         1,
         "TEXT: the bytes ba at byte 0 are not code page 936 (GBK) text"},
        {{"--font", font, "a\xff"}, 1, "TEXT: the text is not valid UTF-8 (bytes ff at byte 1)"},
        {{"--font", font, "😀"},
         1,
         "TEXT: the character 😀 (U+1F600) has no code in code page 936 (GBK)"},
        {{"--font", font, "--scan", "ks0107", "汉"},
         2,
         "--scan: ks0107 not in "
         "{ks0108,dias-corrected,dias,ssd1306,sh1106,st7565,st7920,ssd1322,ssd1327} (see "
         "drelvo-cli --help)"},
        {{"--font", font, "--bytes", "diagonal", "汉"},
         2,
         "--bytes: diagonal not in {rows,columns,pages,strips} (see drelvo-cli --help)"},
        {{"--font", font, "--format", "asm", "汉"},
         2,
         "--format: asm not in {c,hex,bin,lvgl,lvgl-bin,u8g2,gfx,vlw,vlw-c,xbm,none} (see "
         "drelvo-cli "
         "--help)"},
        {{"--font", font, "--encoding", "latin1", "汉"},
         2,
         "--encoding: latin1 not in {utf-8,gbk} (see drelvo-cli --help)"},
        {{"--font", font}, 2, "TEXT is required (see drelvo-cli --help)"},
        {{"--font", font, "汉", "字"},
         2,
         "The following argument was not expected: 字 (see drelvo-cli --help)"},
        {{"汉", "--font"}, 2, "--font: 1 required PATH missing (see drelvo-cli --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const Result result = Run(c.args);
        EXPECT_EQ(result.status, c.status);
        // Checked for each case, so a failed run leaves nothing that a redirect could mistake for
        // a table.
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "drelvo-cli: " + c.err + "\n");
    }
}

// A FIFO, and the built program through a POSIX shell: Linux only.
#ifndef _WIN32
TEST_F(CommandLineTest, FifoAsTheFontIsRefusedAtOnce) {
    const std::string fifo = (folder.path() / "fifo").string();
    // An assertion that stops the test, because without the FIFO the run would meet a missing file
    // and give another message.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO to read normally blocks until a writer appears, and none does here. A program
    // that opened it before looking at its type would hang this test, not fail it.
    const Result result = Run({"--font", fifo, "汉"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "drelvo-cli: cannot open the font file " + fifo +
                              " (it is a FIFO, a device or a socket, not a regular file)\n");
}

// The program as built, with the HZK16 that the build made from GNU Unifont beside it.
TEST(DrelvoCliProgramTest, HanFromTheGeneratedFontInEveryMode) {
    struct Case {
        const char* options;
        std::string out;
    };
    // The two dias tables describe the same dots and can be checked against each other: the second
    // row is 0x27,0xf8 as stored and 0xe4,0xf8 corrected, the left byte being reversed.
    const Case cases[] = {
        {"",
         "/*汉*/unsigned char X[32]={"
         "\r\n0x10,0x60,0x02,0x0c,0xc0,0x02,0x1e,0xe2,"
         "\r\n0x02,0x02,0x02,0xe2,0x1e,0x00,0x00,0x00,"
         "\r\n0x04,0x04,0x7c,0x03,0x80,0x80,0x40,0x20,"
         "\r\n0x13,0x0c,0x13,0x20,0x40,0x80,0x80,0x00};\n"},
        {"--scan dias-corrected",
         "/*汉*/unsigned char X[32]={"
         "\r\n0x00,0x00,0xe4,0xf8,0x48,0x08,0x48,0x08,"
         "\r\n0x41,0x08,0x82,0x10,0x92,0x10,0x90,0x10,"
         "\r\n0x08,0xa0,0x08,0xa0,0x07,0x40,0x04,0x40,"
         "\r\n0x04,0xa0,0x84,0x10,0x44,0x08,0x30,0x06};\n"},
        {"--scan dias --format hex",
         "/*汉*/\n"
         "\r\nDB\t000,000,027,0f8,012,008,012,008,"
         "\r\nDB\t082,008,041,010,049,010,009,010,"
         "\r\nDB\t010,0a0,010,0a0,0e0,040,020,040,"
         "\r\nDB\t020,0a0,021,010,022,008,00c,006,\n"},
    };
    for (const Case& c : cases) {
        // The options and the text form one command string, and no --font is given, so the font
        // beside the program is what gets read.
        const Result result = RunProgram(std::string(c.options) + " 汉");
        EXPECT_EQ(result.status, 0) << c.options;
        EXPECT_EQ(result.out, c.out) << c.options;
        EXPECT_EQ(result.err, "") << c.options;
    }
    const Result noText = RunProgram("");
    EXPECT_EQ(noText.status, 2);
    EXPECT_EQ(noText.out, "");
    EXPECT_EQ(noText.err, "drelvo-cli: TEXT is required (see drelvo-cli --help)\n");
}

// A program folder whose name code page 936 cannot write: the font beside the program is
// still the one read, never a /HZK16 at the root.
TEST(DrelvoCliProgramTest, FindsItsFontInAFolderNamedWithAnEmoji) {
    const TempFolder folder;
    // The UTF-8 bytes of U+1F600, the character that the bad input cases show to have no code in
    // code page 936.
    const std::filesystem::path emoji = folder.path() / "\xf0\x9f\x98\x80";
    std::filesystem::create_directory(emoji);
    const std::filesystem::path program(DRELVO_CLI_PROGRAM);
    std::filesystem::copy_file(program, emoji / "drelvo-cli");
    // Program and font are both copied, so the new folder holds all that the run needs and its
    // name is part of the path to the font.
    std::filesystem::copy_file(program.parent_path() / "HZK16", emoji / "HZK16");
    std::filesystem::permissions(emoji / "drelvo-cli", std::filesystem::perms::owner_all);
    // The single quotes keep the path one word for the shell; a temporary path with an apostrophe
    // in it would break the command.
    const Result result = RunCommand("'" + (emoji / "drelvo-cli").string() + "' --scan dias 汉");
    EXPECT_EQ(result.status, 0) << result.err;
    // The 35 counts bytes, not characters: 7 for the comment, as 汉 takes three in UTF-8, 21 for
    // the declaration, 2 for the line break and 5 for the first number.
    EXPECT_EQ(result.out.substr(0, 35), "/*汉*/unsigned char X[32]={\r\n0x00,");
}

// Bytes that are no text are not written to a terminal, which would show them as noise;
// text is, and bytes go to a pipe as before. The terminal is script's.
TEST(DrelvoCliProgramTest, BytesAreNotWrittenToATerminal) {
    const std::string program = DRELVO_CLI_PROGRAM;
    const auto onTerminal = [&](const std::string& arguments) {
        // With -e, script returns the status of the command it ran, which the checks below depend
        // on; -q leaves out its own messages and /dev/null takes the typescript.
        return RunCommand("script -qec \"" + program + " " + arguments + "\" /dev/null");
    };
    for (const char* format : {"bin", "vlw", "lvgl-bin"}) {
        const Result refused = onTerminal(std::string("--all 温度 --format ") + format);
        EXPECT_EQ(refused.status, 2) << format;
        // The message is looked for in out, not err, because the program's two streams both go to
        // the one terminal that script copies to its standard output.
        EXPECT_NE(refused.out.find(std::string("--format ") + format +
                                   " writes bytes, not text, which a terminal cannot show: give "
                                   "-o FILE"),
                  std::string::npos)
            << refused.out;
    }
    EXPECT_EQ(onTerminal("--all 温度 --format c").status, 0);
    // Two characters of 32 bytes each make 64. The status of a pipeline is normally that of its
    // last command, wc, so the count is the check that the program wrote its bytes.
    const Result piped = RunCommand(program + " --all 温度 --format bin | wc -c");
    EXPECT_EQ(piped.out, "64\n");
}
#endif

}  // namespace
}  // namespace drelvo::cli
