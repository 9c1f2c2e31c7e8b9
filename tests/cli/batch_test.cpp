// drelvo-cli on many characters: texts and files to one table, previews, output files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "glyph/fonts/hzk_grid.h"
#include "glyph/fonts/open_font.h"
#include "tests/cli/run_cli.h"
#include "tests/support/font_fixtures.h"
#include "tests/support/glyph_fixtures.h"
#include "tests/support/temp_folder.h"

namespace drelvo::cli {
namespace {

namespace fs = std::filesystem;
using drelvo::testing::HanCountingFont;
using drelvo::testing::TempFolder;
using testing::Result;
using testing::Slurp;

// Shared ground of the tests that call the command line through testing::Run: a folder of their
// own and a small HZK font in it. GoogleTest builds a new fixture object for each test, so a file
// that one test writes or overwrites is not there for the next.
class BatchTest : public ::testing::Test {
  protected:
    // Declared before font because members are initialized in the order of their declaration, and
    // the initializer of font already writes into this folder. Swapping the two would use the
    // folder before it exists.
    TempFolder folder;
    // 汉 has the counting glyph, bytes 00 01 .. 1f; every other glyph is blank.
    const std::string font = folder.Write("HZK16", HanCountingFont());

    // Puts the bytes of the string into the folder as they are, with no conversion, so a test can
    // write GBK or broken UTF-8 with \x escapes. The result is used as the path of the file.
    // Writing a name a second time replaces its content.
    std::string WriteText(const std::string& name, const std::string& text) const {
        return folder.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // Takes args by value, because --font and its path are put in front: the const tables of cases
    // keep their own lists. The input is handed on as the standard input, empty unless a test
    // gives it. Tests that need another font call testing::Run themselves, so that --font is not
    // given twice.
    Result RunWithFont(std::vector<std::string> args, const std::string& input = {}) const {
        args.insert(args.begin(), {"--font", font});
        return testing::Run(args, input);
    }
};

// Three characters give two glyphs, since --unique drops the second 汉. Without --sort the order is
// that of first appearance: 汉 is 0 and A is 1, although 0xbaba is the larger code. The whole
// output is compared, so a change to one space of the table's text has to be made here too.
TEST_F(BatchTest, EveryCharacterOfTheTextBecomesOneTable) {
    const Result result =
        RunWithFont({"--all", "汉A汉", "--unique", "--scan", "dias", "--name", "menu"});
    // The error output is streamed into the failure message here and in the tests below: when a
    // run fails unexpectedly, its own message then says why, where the status alone would be a
    // bare number.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(
        result.out,
        "/* Font subset made by drelvo-cli\n"
        " * font:   " +
            font +
            " (HZK grid of 16x16 cells)\n"
            " * size:   16x16 dots, 32 bytes a glyph\n"
            " * layout: dias, rows of bytes, leftmost dot in bit 7, as HZK stores them (Dias "
            "box)\n"
            " * count:  2 glyphs\n"
            " * codes:  code page 936 (GBK)\n"
            " */\n"
            "const unsigned char menu[2][32] = {\n"
            "    /* 0: 汉 0xbaba */\n"
            "    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, "
            "0x0d, 0x0e, 0x0f,\n"
            "     0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, "
            "0x1d, 0x1e, 0x1f},\n"
            "    /* 1: A 0x41 */\n"
            "    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
            "0x00, 0x00, 0x00,\n"
            "     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
            "0x00, 0x00, 0x00}\n"
            "};\n"
            "\n"
            "/* The code of each glyph of menu, in the same order */\n"
            "const unsigned short menu_codes[2] = {\n"
            "    0xbaba, 0x0041\n"
            "};\n");
}

// Three sources in one run, a UTF-8 file, the standard input (\"-\") and a GBK file, must join in
// the order in which the arguments name them, even though they differ in encoding.
TEST_F(BatchTest, FilesInEitherEncodingAndTheStandardInput) {
    const std::string utf8 = WriteText("menu.txt", "温度\n设置\n");
    // The first byte, 0xba, can only continue a UTF-8 sequence, not begin one, so this file cannot
    // pass as UTF-8 and the automatic choice has to fall to GBK. The line end is CR LF here and LF
    // in the other file, to show that neither becomes a glyph.
    const std::string gbk = WriteText("gbk.txt", "\xba\xba\r\n\xd7\xd6");  // 汉字
    const Result result = RunWithFont(
        {"--input", utf8, "--input", "-", "--input", gbk, "--verbose", "--format", "hex"}, "A\tB");
    EXPECT_EQ(result.status, 0) << result.err;
    // The notes go to the error output, one for each source in the order read, so the table on the
    // standard output stays free of them.
    EXPECT_EQ(result.err, "drelvo-cli: " + utf8 + ": read as UTF-8\n" +
                              "drelvo-cli: <stdin>: read as UTF-8\n" + "drelvo-cli: " + gbk +
                              ": read as GBK (it is not valid UTF-8)\n");
    std::string labels;
    // Gathers the label behind each line that ends in a colon, a tab and a semicolon. That mark is
    // 4 characters long, so the label starts at at + 4 and runs up to the line feed; the search
    // then goes on from at + 1. The bars keep neighbouring labels from running together.
    for (std::size_t at = result.out.find(":\t; "); at != std::string::npos;
         at = result.out.find(":\t; ", at + 1)) {
        labels += result.out.substr(at + 4, result.out.find('\n', at) - at - 4) + "|";
    }
    // Eight labels from three sources: the line ends of the files and the tab between A and B
    // leave no glyph behind, and no label is missing at the seams between the sources.
    EXPECT_EQ(labels, "温 0xcec2|度 0xb6c8|设 0xc9e8|置 0xd6c3|A 0x41|B 0x42|汉 0xbaba|字 0xd7d6|");

    // Told to read the GBK file as UTF-8, its bytes are named where they stand.
    const Result forced = RunWithFont({"--input", gbk, "--input-encoding", "utf-8"});
    // A forced encoding is not given up for another: the same file that was read as GBK above now
    // fails the run, and no part of a table comes out.
    EXPECT_EQ(forced.status, 1);
    EXPECT_EQ(forced.out, "");
    // Just the first line is compared, as more lines follow it. The numbers after the path are
    // line and column, both counted from 1.
    EXPECT_EQ(forced.err.substr(0, forced.err.find('\n')),
              "drelvo-cli: " + gbk + ":1:1: the byte 0xba is not UTF-8 text");
}

// Three kinds of missing glyph in one text: a character outside the font's grid, one without a
// code in the code page, and a byte that is no character. They are gathered and reported together,
// first as errors that stop the output, then with --skip-missing as warnings.
TEST_F(BatchTest, CharactersWithoutGlyphsAreAllNamedAndNothingIsWritten) {
    // The space before 丂 shifts the columns to 2 and 3. 丂 takes three bytes in UTF-8 and 😀 still
    // stands in column 3, so columns count characters, not bytes. The last line holds 0xe6, which
    // opens a sequence of three bytes that the line feed cuts short.
    const std::string menu = WriteText("menu.txt", "温度\n 丂😀\n\xe6\n");
    // An old file at the place of the output lets the test tell a run that leaves it alone from
    // one that empties or removes it before it fails.
    const std::string output = WriteText("font.c", "the old table");
    // Only fonts this build reads are suggested for what code page 936 lacks.
    const std::string kFontsThatMayHaveIt =
        ReadsFreeTypeFonts() ? "a TrueType, OpenType, BDF or PCF font" : "a GNU Unifont .hex font";
    // One byte that is no UTF-8 would make --input-encoding auto read the file as GBK.
    const Result result = RunWithFont({"--input", menu, "--input-encoding", "utf-8", "-o", output});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // The offset in the message follows from the grid of 94 by 94 cells starting at 0xA1A1, with
    // 32 bytes a cell: for 0x8140 it is ((0x81 - 0xA1) * 94 + (0x40 - 0xA1)) * 32 = (-3008 - 97) *
    // 32 = -99360. The last line gives the count, 3, which covers the bad byte as well.
    EXPECT_EQ(result.err,
              "drelvo-cli: " + menu +
                  ":2:2: 丂 (0x8140) lies outside the GB2312 grid of HZK16: its glyph offset "
                  "-99360 is before the start of the font file\n"
                  "drelvo-cli: " +
                  menu +
                  ":2:3: 😀 (U+1F600) has no code in code page 936 (GBK), which an HZK font is "
                  "indexed by; " +
                  kFontsThatMayHaveIt +
                  " (--font) may have it\n"
                  "drelvo-cli: " +
                  menu +
                  ":3:1: the byte 0xe6 is not UTF-8 text\n"
                  "drelvo-cli: 3 characters have no glyph; nothing was written (--skip-missing "
                  "leaves them out)\n");
    EXPECT_EQ(Slurp(output), "the old table");
    // The three entries are the font that the fixture wrote, menu.txt and font.c. A fourth would
    // be a temporary file left behind by the failed run.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 3);

    // The same text with --skip-missing: each fault keeps its place and wording but becomes a
    // warning that ends in \"left out\", the closing count is gone, and the table replaces the old
    // file.
    const Result skipped = RunWithFont(
        {"--input", menu, "--input-encoding", "utf-8", "--skip-missing", "--sort", "-o", output});
    EXPECT_EQ(skipped.status, 0);
    EXPECT_EQ(skipped.err,
              "drelvo-cli: warning: " + menu +
                  ":2:2: 丂 (0x8140) lies outside the GB2312 grid of HZK16: its glyph offset "
                  "-99360 is before the start of the font file; left out\n"
                  "drelvo-cli: warning: " +
                  menu +
                  ":2:3: 😀 (U+1F600) has no code in code page 936 (GBK), which an HZK font is "
                  "indexed by; " +
                  kFontsThatMayHaveIt +
                  " (--font) may have it; left out\n"
                  "drelvo-cli: warning: " +
                  menu +
                  ":3:1: the byte 0xe6 is not UTF-8 text; left "
                  "out\n");
    const std::string table = Slurp(output);
    // Three glyphs remain: 温, 度 and the space that begins the second line. A space counts as a
    // character of the text, unlike a line end.
    EXPECT_NE(table.find("font[3][32]"), std::string::npos) << table;
    // --sort puts the codes in ascending order, 0x0020, 0xb6c8, 0xcec2. In the order of the text 温
    // (0xcec2) would come first, so this line fails if the sorting is lost.
    EXPECT_NE(table.find("    0x0020, 0xb6c8, 0xcec2\n"), std::string::npos) << table;
    EXPECT_NE(table.find("in the same order, ascending for a binary search */"), std::string::npos);
}

// Command lines that contradict themselves end with status 2 and one line that points to --help.
// Failures met while a well-formed command runs end with status 1 and lack that hint;
// FailuresOfTheRun covers those.
TEST_F(BatchTest, UsageErrors) {
    const std::string menu = WriteText("menu.txt", "温度");
    // Deliberately not created: the comparison of --header with -o has to work on the names alone,
    // since there is no file on the disk yet whose identity could be looked up.
    const std::string newFile = (folder.path() / "new.c").string();
    // The arguments without --font, and the message without the program's name in front and the
    // hint behind. The loop below adds both, so a new case needs the middle part only.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Each case breaks one rule and is otherwise well formed, so that the message expected is the
    // one that comes. Limits are tried right beside their edge: the name of 234 letters is one
    // more than the 233 that the message allows.
    const Case cases[] = {
        {{"--all"}, "TEXT is required"},
        {{"--unique", "汉"},
         "--unique needs --all or --input (one character without them gives the one-glyph "
         "text)"},
        {{"--name", "menu", "汉"},
         "--name needs --all or --input (one character without them gives the one-glyph text)"},
        {{"--all", "汉", "--name", "2menu"},
         "--name: 2menu is not a C identifier (or it is a keyword of C)"},
        {{"--all", "汉", "--name", "static"},
         "--name: static is not a C identifier (or it is a keyword of C)"},
        {{"--all", "汉", "--name", "bool"},
         "--name: bool is not a C identifier (or it is a keyword of C)"},
        {{"--all", "汉", "--name", "nullptr"},
         "--name: nullptr is not a C identifier (or it is a keyword of C)"},
        {{"--all", "汉", "--format", "hex", "--assembler", "sdas8051", "--name",
          std::string(234, 'n')},
         "--name: sdas8051 tells labels apart by their first 255 characters, so with "
         "--assembler sdas8051 a name may have 233 at most, not 234"},
        {{"--all", "汉", "--storage", "const\n#define x"},
         "--storage: the words must stand on one line, without comments"},
        {{"--all", "汉", "--storage", "const */ int x; /*"},
         "--storage: the words must stand on one line, without comments"},
        {{"--all", "汉", "--format", "none"},
         "--format none writes no bytes; add --preview to see the glyphs"},
        {{"--input", menu, "汉"},
         "a TEXT with --input needs --all, to say that its characters join the files'"},
        {{"--input-encoding", "gbk", "汉"}, "--input-encoding needs --input"},
        {{"--input-encoding", "latin1", "--input", menu},
         "--input-encoding: latin1 not in {auto,utf-8,gbk}"},
        {{"--lookup", "汉"},
         "--lookup needs --all or --input (one character without them gives the one-glyph "
         "text)"},
        {{"--all", "汉", "--lookup"},
         "--lookup searches the index, which must be in the order of the codes: add --sort"},
        {{"--all", "汉", "--sort", "--lookup", "--format", "hex"},
         "--lookup declares C: it needs --format c"},
        {{"--all", "汉", "-H", "font.h", "--format", "bin"},
         "--header declares C: it needs --format c"},
        {{"--all", "汉", "-H", "-"}, "--header needs the name of a file"},
        {{"--all", "汉", "-H", "out/"}, "--header needs the name of a file"},
        {{"--all", "汉", "-H", "a\"b.h"},
         "--header: the file name a\"b.h cannot stand in #include \"...\""},
        {{"--all", "汉", "-H", "font.c", "-o", "font.c"}, "--header and -o name the same file"},
        // A file not there yet, spelled two ways, is still one file.
        {{"--all", "汉", "-H", newFile, "-o", (folder.path() / "." / "new.c").string()},
         "--header and -o name the same file"},
        {{"--all", "汉", "-H", "font.h", "--storage", "static const"},
         "--storage static: a table that is static cannot be declared in a header"},
        {{"--strings", "汉"},
         "--strings needs --all or --input (one character without them gives the one-glyph "
         "text)"},
        {{"--all", "汉", "--strings", "--format", "bin"},
         "--strings writes arrays: it needs --format c, hex or gfx"},
        {{"--format", "lvgl", "汉"},
         "--format lvgl writes a whole font: it needs --all or --input"},
        {{"--all", "汉", "--format", "lvgl", "--strings"},
         "--strings writes arrays: it needs --format c, hex or gfx"},
        {{"--all", "汉", "--fallback", "lv_font_montserrat_14"},
         "--fallback names a font of a graphics library: it needs --format lvgl"},
        {{"--all", "汉", "--format", "lvgl", "--fallback", "14px"},
         "--fallback: 14px is not a C identifier"},
        {{"--all", "汉", "--format", "lvgl", "--name", "menu", "--fallback", "menu"},
         "--fallback names the font itself (--name menu): name another font"},
        {{"--all", "汉", "--format", "lvgl", "-H", "font.h"},
         "--header declares C: it needs --format c"},
        {{"--all", "汉", "--strings", "--skip-ascii"},
         "--strings spells every character of a line in glyphs, so it cannot go with "
         "--skip-ascii"},
        {{"--all", "汉", "--assembler", "sdas8051"},
         "--assembler is the syntax of assembler: it needs --format hex"},
        {{"--all", "汉", "--widths", "proportional", "--format", "bin"},
         "--widths proportional gives NAME_widths beside the table, which --format bin has no "
         "place for"},
        {{"--widths", "proportional", "汉"},
         "--widths needs --all or --input (one character without them gives the one-glyph "
         "text)"},
    };
    for (const Case& c : cases) {
        const Result result = RunWithFont(c.args);
        // The expected message is streamed as the label of the case, because a bare status would
        // not tell which row of the table failed.
        EXPECT_EQ(result.status, 2) << c.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "drelvo-cli: " + c.err + " (see drelvo-cli --help)\n");
    }
}

// Runs whose arguments are well formed but which cannot be carried out: nothing left to convert, a
// file that is missing or damaged, or an output that would destroy one of the inputs. They end
// with status 1 and without the hint at --help.
TEST_F(BatchTest, FailuresOfTheRun) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string missing = (folder.path() / "missing.txt").string();
    // A Unifont .hex file with one glyph: the code point 0041, then 32 hexadecimal digits, which
    // are 16 rows of 8 dots.
    const std::string asciiFont = WriteText("ascii.hex", "0041:0000000018242442427E424242420000\n");
    // The same file spelled with an extra \".\". In the case that gives it to -H, the message
    // still names the spelling given to --ascii-font, so the match has to be made on the file and
    // not on the text of the path.
    const std::string asciiFontAgain = (folder.path() / "." / "ascii.hex").string();
    const std::string menu = WriteText("menu.txt", "温度");
    // Several of these cases aim -o or -H at an input that exists. The inputs are read back after
    // the loop, because a refusal in words means little if the file was already emptied.
    const Case cases[] = {
        {{"--all", "AB", "--skip-ascii"},
         "nothing to convert: no character is left to make a glyph of"},
        {{"--input", missing}, "cannot read " + missing + ": No such file or directory"},
        {{"--all", "汉", "-o", font},
         "refusing to write over the font file " + font + " (-o names the font that is read)"},
        {{"--all", "汉", "-H", font},
         "refusing to write over the font file " + font +
             " (--header names the font that is read)"},
        {{"--all", "汉", "--ascii-font", asciiFont, "-o", asciiFont},
         "refusing to write over the ASCII font file " + asciiFont +
             " (-o names a font that is read)"},
        {{"--all", "汉", "--ascii-font", asciiFont, "-H", asciiFontAgain},
         "refusing to write over the ASCII font file " + asciiFont +
             " (--header names a font that is read)"},
        {{"--list-faces", font, "-o", font},
         "refusing to write over the font file " + font + " (-o names the font that is listed)"},
        {{"--input", menu, "-o", menu},
         "refusing to write over the text file " + menu + " (-o names a text that is read)"},
        {{"--all", "汉", "--ascii-font", missing},
         "cannot open the font file " + missing + " (it is missing, unreadable or a folder)"},
    };
    for (const Case& c : cases) {
        const Result result = RunWithFont(c.args);
        EXPECT_EQ(result.status, 1) << c.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "drelvo-cli: " + c.err + "\n");
    }
    // For the font the size is enough to show that it was not replaced by a table; the two small
    // texts are compared whole.
    EXPECT_EQ(Slurp(font).size(), HanCountingFont().size());
    EXPECT_EQ(Slurp(asciiFont), "0041:0000000018242442427E424242420000\n");
    EXPECT_EQ(Slurp(menu), "温度");

    // A damaged ASCII font is named as itself, not as the font the rest comes from, whether
    // it fails as it is opened or as a glyph is read.
    const std::string badLine =
        WriteText("bad-line.hex", "0041:0000000018242442427E424242420000\nx\n");
    // The first line of the file is good but holds A alone, and the text asks for B. The second
    // line is the damaged one, and the message has to give its number.
    const Result badGlyph = RunWithFont({"--all", "B汉", "--ascii-font", badLine});
    EXPECT_EQ(badGlyph.status, 1);
    EXPECT_EQ(badGlyph.err, "drelvo-cli: " + badLine +
                                ": line 2 is not a Unifont .hex line (XXXX: and 32, 64, 96 or 128 "
                                "hexadecimal digits)\n");
    // A damaged ASCII font is named as itself, not as the font the rest comes from.
    const std::string bad = WriteText("bad.otf", "OTTO and nothing more");
    // OTTO is the signature that opens an OpenType file with CFF outlines, so the file is taken
    // for such a font by its first bytes although nothing usable follows.
    const Result badAscii = RunWithFont({"--all", "汉", "--ascii-font", bad});
    EXPECT_EQ(badAscii.status, 1);
    EXPECT_EQ(
        badAscii.err.rfind("drelvo-cli: " + bad + ": the file begins like an OpenType font", 0), 0u)
        << badAscii.err;

    // Calls testing::Run directly, since RunWithFont would put a good --font in front of the
    // missing one.
    const Result noFont =
        testing::Run({"--font", (folder.path() / "none").string(), "--all", "汉"});
    EXPECT_EQ(noFont.status, 1);
    EXPECT_EQ(noFont.err, "drelvo-cli: cannot open the font file " +
                              (folder.path() / "none").string() +
                              " (it is missing, unreadable or a folder)\n");
}

// The preview is drawn from the output bytes read back through the scan mode, so every mode
// shows the same picture of 汉: the counting glyph, whose row y holds the bytes 2y and 2y + 1.
TEST_F(BatchTest, StringsSpellEachLineInGlyphIndices) {
    // 😀 has no glyph in an HZK grid: left out of the table and of its line. The third line
    // has nothing else, so its string is empty but still counts, so that the strings after it
    // keep their numbers; an empty line makes none. The comment shows the line as the text
    // has it.
    const std::string menu = WriteText("menu.txt", "汉A 汉\n\n😀\r\nA\t汉😀\n");
    // With --unique and --sort the table is space 0, A 1, 汉 2. The strings are lists of these
    // indices, so \"汉A 汉\" becomes 2, 1, 0, 2: the repeated 汉 has one glyph but two places in the
    // string.
    const Result result = RunWithFont(
        {"--input", menu, "--unique", "--sort", "--skip-missing", "--strings", "--name", "m"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string& c = result.out;
    EXPECT_NE(c.find("0x0020, 0x0041, 0xbaba\n"), std::string::npos) << c;
    EXPECT_NE(c.find("/* " + menu +
                     ":1: 汉A 汉 */\n"
                     "const unsigned char m_str_0[4] = {\n    2, 1, 0, 2\n};\n"
                     "/* " +
                     menu +
                     ":3: 😀 */\n"
                     "const unsigned char m_str_1[1] = {0}; /* no glyph: its length is 0 */\n"
                     "/* " +
                     menu +
                     ":4: A汉😀 */\n"
                     "const unsigned char m_str_2[2] = {\n    1, 2\n};\n"),
              std::string::npos)
        << c;
    // The line feed that ends the text does not begin a further line, so there is no fourth
    // string.
    EXPECT_EQ(c.find("m_str_3"), std::string::npos) << c;
}

// --offset moves every glyph inside its cell: down a row, the counting glyph's rows (two bytes
// each in dias) start a row later, and its last row falls out of the cell, with a warning.
TEST_F(BatchTest, OffsetMovesGlyphsInsideTheCell) {
    const Result result = RunWithFont({"--all", "汉", "--scan", "dias", "--offset", "0,1"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Row 15 of the counting glyph, 1e 1f, has dots that leave the cell. That is a warning only:
    // the status stays 0 and the table is written.
    EXPECT_EQ(result.err,
              "drelvo-cli: TEXT:1:1: warning: the glyph of 汉 (0xbaba) does not fit in the 16x16 "
              "cell where --offset moves it; the dots outside it are left out\n");
    EXPECT_NE(result.out.find(" (HZK grid of 16x16 cells, moved 1 down)\n"), std::string::npos)
        << result.out;
    // The row that comes in at the top is blank, 00 00, and the glyph's rows 0 and 1, 00 01 and 02
    // 03, follow it.
    EXPECT_NE(result.out.find("    {0x00, 0x00, 0x00, 0x01, 0x02, 0x03,"), std::string::npos)
        << result.out;
    // The last row now holds what was row 14, whose bytes are 2 * 14 = 0x1c and 0x1d.
    EXPECT_NE(result.out.find(" 0x1a, 0x1b, 0x1c, 0x1d}\n"), std::string::npos) << result.out;
}

// A glyph is cut only where it is larger than the cell (a .hex 汉 whose bar is 10 dots long,
// in a cell 9 wide; in one 10 wide it is moved in whole) or moved out of it.
TEST_F(BatchTest, AGlyphLargerThanTheCellIsCutWithAWarning) {
    // 6C49 is the code point of 汉. The font is made here so that the width of its ink is known
    // exactly.
    std::string hex = "6C49:";
    // FFC0 is ten set bits and six clear ones, so every row is a bar of 10 dots. Sixteen rows of
    // four digits give the 64 digits of a glyph 16 dots wide.
    for (int y = 0; y < 16; ++y) hex += "FFC0";
    const std::string path = WriteText("bar.hex", hex + "\n");
    // Nine dots are one fewer than the bar needs, so wherever the glyph is placed a column is
    // lost. The warning advises another font or size, not --offset, as moving cannot help here.
    const Result cut = testing::Run({"--font", path, "--size", "9x16", "--all", "汉"});
    EXPECT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(cut.err,
              "drelvo-cli: TEXT:1:1: warning: the glyph of 汉 (0xbaba) is larger than the 9x16 "
              "cell; the dots outside it are left out (another font or --size may keep them)\n");
    // Ten dots are just enough. An empty error output shows that the empty columns of the 16-dot
    // glyph do not count as too large; only its ink does.
    const Result whole = testing::Run({"--font", path, "--size", "10x16", "--all", "汉"});
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.err, "");
}

// --bpp gives every dot so many bits, a bitmap font's dots at the full level; a mode of its
// own depth takes it without --bpp, and a depth the layouts have not is a usage error.
TEST_F(BatchTest, BitsPerDotGiveEachDotItsLevel) {
    // The counting glyph's second byte, 0x01, lights the last of its eight dots.
    const Result four =
        RunWithFont({"--all", "汉", "--scan", "dias", "--bpp", "4", "--format", "hex"});
    EXPECT_EQ(four.status, 0) << four.err;
    // Rows of four bits a dot, the first in the high nibble, are the SSD1322's own.
    EXPECT_NE(four.out.find("; layout: ssd1322, rows of bytes, 4 bits a dot"), std::string::npos)
        << four.out;
    // Row 0 of 汉 is 00 01: fifteen dark dots and a lit one. At 4 bits a dot its 16 dots take 8
    // bytes, and the lit dot, being the last, falls in the low half of the last byte: 00Fh.
    EXPECT_NE(four.out.find("\tDB\t000h,000h,000h,000h,000h,000h,000h,00Fh\n"), std::string::npos)
        << four.out;
    const Result preset = RunWithFont({"--all", "汉", "--scan", "ssd1327", "--format", "hex"});
    EXPECT_EQ(preset.status, 0) << preset.err;
    EXPECT_NE(preset.out.find("\tDB\t000h,000h,000h,000h,000h,000h,000h,00Fh\n"),
              std::string::npos);
    // 16 * 16 dots at 4 bits each are 1024 bits, or 128 bytes, four times the 32 bytes of the same
    // glyph at one bit a dot.
    EXPECT_NE(preset.out.find("128 bytes a glyph"), std::string::npos);
    const Result bad = RunWithFont({"--all", "汉", "--bpp", "3"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "drelvo-cli: --bpp: 3 not in {1,2,4,8} (see drelvo-cli --help)\n");
}

// --list-faces describes a font instead of converting a text. RunWithFont still gives --font, and
// the argument of --list-faces is the file that is reported on: the message for the missing one
// names the path with the x.
TEST_F(BatchTest, ListFacesOfAFont) {
    const Result listed = RunWithFont({"--list-faces", font});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "0: HZK grid; bitmaps 16 dots high\n");
    const Result missing = RunWithFont({"--list-faces", font + "x"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "drelvo-cli: cannot open the font file " + font +
                               "x (it is missing, unreadable or a folder)\n");
    // Given a text as well, the run is refused as a usage error, status 2, rather than ignoring
    // the text without a word.
    const Result withText = RunWithFont({"--list-faces", font, "汉"});
    EXPECT_EQ(withText.status, 2);
    EXPECT_EQ(withText.err,
              "drelvo-cli: --list-faces lists a font's faces: it takes no TEXT or --input (see "
              "drelvo-cli --help)\n");
}

// The layouts differ in the order of bytes, the order of bits and in --negative, yet must all draw
// one picture. The boxed picture packs two rows of dots into a line of text with half blocks: dots
// 6 and 14 are lit in row 1 only and show as ▄, dot 15 is lit in both rows and shows as █.
TEST_F(BatchTest, PreviewIsTheSamePictureInEveryScanMode) {
    const std::vector<std::vector<std::string>> layouts = {
        {"--scan", "ks0108"},
        {"--scan", "dias-corrected"},
        {"--scan", "dias"},
        {"--scan", "st7920", "--negative"},
        {"--bytes", "columns", "--bit-order", "msb"},
        {"--bytes", "strips", "--bit-order", "lsb", "--negative"},
    };
    // The pictures are collected first and compared afterwards with the first one, whose beginning
    // is then checked against dots worked out by hand. Equality alone would also hold if all were
    // wrong in the same way.
    std::vector<std::string> pictures;
    for (const std::vector<std::string>& layout : layouts) {
        std::vector<std::string> args = {"--all", "汉", "--format", "none", "--preview"};
        args.insert(args.end(), layout.begin(), layout.end());
        const Result result = RunWithFont(args);
        EXPECT_EQ(result.status, 0) << result.err;
        pictures.push_back(result.out);
    }
    for (const std::string& picture : pictures) EXPECT_EQ(picture, pictures[0]);
    // Rows 0 and 1 are 00 01 and 02 03: the last dot of row 0; dots 6, 14 and 15 of row 1.
    EXPECT_EQ(pictures[0].substr(0, pictures[0].find("│\n", 40) + 4),
              "0: 汉 0xbaba\n"
              "┌────────────────┐\n"
              "│      ▄       ▄█│\n");

    // In GBK the picture is plain ASCII, one line for each row of dots, with # for a lit dot. The
    // label has no \"0: \" in front, as this run converts one character and not a numbered table.
    const Result gbk =
        RunWithFont({"--encoding", "gbk", "--format", "none", "--preview", "\xba\xba"});
    // The 44 bytes are the label, 2 + 1 + 6 + 1 = 10, and two rows of 16 dots with their line
    // feeds, 34. They are counted in bytes because 汉 takes two in GBK.
    EXPECT_EQ(gbk.out.substr(0, 44), "\xba\xba 0xbaba\n...............#\n......#.......##\n");
}

TEST_F(BatchTest, OneCharacterWithAPreviewKeepsItsTextAndAddsThePicture) {
    const Result result = RunWithFont({"--preview", "--format", "hex", "汉"});
    EXPECT_EQ(result.status, 0);
    // What stands before the picture is the ordinary one-character text. No --scan is given, and
    // the bytes are columns of eight dots with the top one in bit 0: column 4 shows bit 3 of the
    // bytes 2y, which is set in rows 4 to 7, hence 0f0.
    EXPECT_EQ(result.out.substr(0, result.out.find("\r\n; ")),
              "/*汉*/\n"
              "\r\nDB\t000,000,000,000,0f0,0cc,0aa,000,"
              "\r\nDB\t000,000,000,000,0f0,0cc,0aa,0ff,"
              "\r\nDB\t000,000,000,0ff,0f0,0cc,0aa,000,"
              "\r\nDB\t000,000,000,0ff,0f0,0cc,0aa,0ff,");
    EXPECT_NE(result.out.find("\r\n; ...............#\r\n; ......#.......##\r\n"),
              std::string::npos);
    const Result c = RunWithFont({"--preview", "汉"});
    EXPECT_NE(c.out.find("};\r\n/* ...............# */\r\n"), std::string::npos) << c.out;
}

// --format bin writes the glyphs one after another with no header, index or line end, so the
// outputs are compared byte for byte.
TEST_F(BatchTest, BinGivesTheBytesAloneForOneOrMany) {
    const Result one = RunWithFont({"--format", "bin", "--scan", "dias", "汉"});
    EXPECT_EQ(one.status, 0);
    std::string counting;
    for (int n = 0; n < 32; ++n) counting += static_cast<char>(n);
    EXPECT_EQ(one.out, counting);
    // A is blank in this font, so its 32 zero bytes come before those of 汉, in the order of the
    // text. The zeros are built by count, since a string literal would end at its first NUL.
    const Result many = RunWithFont({"--format", "bin", "--scan", "dias", "--all", "A汉"});
    EXPECT_EQ(many.status, 0);
    EXPECT_EQ(many.out, std::string(32, '\0') + counting);
    // A picture in the midst of raw bytes would spoil them, so the combination is a usage error
    // and nothing reaches the output.
    const Result preview = RunWithFont({"--format", "bin", "--preview", "汉"});
    EXPECT_EQ(preview.status, 2);
    EXPECT_EQ(preview.out, "");
}

// An HZK12-style grid: 12x12 cells of 24 bytes, read with --size 12.
TEST_F(BatchTest, SizeReadsGridsOfOtherCells) {
    const CellSize cell{12, 12};
    // Room for the 94 by 94 cells of the grid. A row of 12 dots takes two bytes, so a cell has 2 *
    // 12 = 24 and the whole grid 212064, all blank but for the two dots set below.
    std::vector<std::uint8_t> grid(static_cast<std::size_t>(94 * 94 * cell.Bytes()));
    // For 汉, 0xBABA, the row and the column in the grid are both 0xBA - 0xA1 = 25, so its cell
    // starts at (25 * 94 + 25) * 24 = 57000.
    const auto han = static_cast<std::size_t>(FontOffset({true, 0xBA, 0xBA}, cell));
    grid[han] = 0x80;       // the top left dot
    // Byte 23 is 2 * 11 + 1, the second byte of row 11. Its bit 7 is dot 8, so bit 4 is dot 11,
    // the last of the cell; the four bits below it are padding. The two opposite corners catch a
    // wrong row width as well as a wrong cell size.
    grid[han + 23] = 0x10;  // the bottom right dot, bit 4 of the row's second byte
    const std::string hzk12 = folder.Write("HZK12", grid);

    const Result one = testing::Run({"--font", hzk12, "--size", "12", "--scan", "dias", "汉"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out.substr(0, 28), "/*汉*/unsigned char X[24]={");
    const Result art = testing::Run({"--font", hzk12, "--size", "12", "--encoding", "gbk",
                                     "--format", "none", "--preview", "\xba\xba"});
    // Rows 1 to 10 of the picture; with the two corner rows they make up the 12 rows of the cell,
    // 12 dots wide without the padding.
    std::string blankRows;
    for (int row = 0; row < 10; ++row) blankRows += "............\n";
    EXPECT_EQ(art.out, "\xba\xba 0xbaba\n#...........\n" + blankRows + "...........#\n");
    const Result outside = testing::Run({"--font", hzk12, "--size", "12", "--all", "汉丂"});
    EXPECT_EQ(outside.status, 1);
    // The cut is made just behind the font's name, 6 characters from where \"HZK12:\" begins,
    // which leaves the rest of the message out of the comparison.
    EXPECT_EQ(outside.err.substr(0, outside.err.find("HZK12:") + 6),
              "drelvo-cli: TEXT:1:2: 丂 (0x8140) lies outside the GB2312 grid of HZK12:");

    // 7 and 65 lie one step outside the range of 8 to 64. The others are malformed in different
    // places: letters behind the number, a missing width, a third side, and a word.
    for (const char* size : {"7", "65", "12x", "x12", "16x16x16", "sixteen"}) {
        const Result bad = testing::Run({"--font", hzk12, "--size", size, "汉"});
        EXPECT_EQ(bad.status, 2) << size;
        EXPECT_EQ(bad.err, std::string("drelvo-cli: --size: ") + size +
                               " is not N or WxH with sides of 8 to 64 dots (see drelvo-cli "
                               "--help)\n");
    }
}

// A Unicode font gives characters that code page 936 lacks, in one-character runs and tables,
// under their code point; an HZK font names them.
TEST_F(BatchTest, CharactersBeyondCodePage936ComeFromUnicodeFonts) {
    // The fixture is a BDF font, one of the kinds that are read through FreeType, so there is
    // nothing to test in a build without it.
    SKIP_WITHOUT_FREETYPE();
    const std::string bdf = drelvo::testing::WriteFixtureBdf(folder);
    // Plays the part of RunWithFont for the BDF font: the common arguments go in front, and args
    // is a copy that may be changed.
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--font", bdf, "--size", "8", "--scan", "dias"});
        return testing::Run(args);
    };

    // Without --all two characters still give a single glyph, eight bytes for the 8x8 cell, while
    // the comment at the top repeats the whole text.
    const Result one = run({"--format", "hex", "가A"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, "/*가A*/\n\r\nDB\t0ff,000,000,000,000,000,000,000,\n");
    const Result art = run({"--format", "none", "--preview", "가"});
    EXPECT_EQ(art.out.substr(0, art.out.find('\n')), "가 U+AC00");

    // A has a code in code page 936 and goes by it, 0x0041; 가 has none and goes by its code point,
    // 0xac00. One index then holds codes of two kinds, which a program that looks glyphs up has to
    // know; hence the warning.
    const Result mixed = run({"--all", "A가"});
    EXPECT_EQ(mixed.status, 0) << mixed.err;
    EXPECT_NE(mixed.out.find("    /* 1: 가 U+AC00 */\n"), std::string::npos) << mixed.out;
    EXPECT_NE(mixed.out.find("font_codes[2] = {\n    0x0041, 0xac00\n};"), std::string::npos);
    const std::string mixedWarning =
        "drelvo-cli: warning: 1 character that code page 936 lacks goes by its Unicode "
        "code point, the others by their GBK code; --code unicode gives every glyph its "
        "code point\n";
    EXPECT_EQ(mixed.err, mixedWarning);
    // Said wherever the table has an index of codes: the C table's and the assembler's.
    for (const auto& [format, hasIndex] : {std::pair{"c", true}, std::pair{"hex", true},
                                           std::pair{"bin", false}, std::pair{"none", false}}) {
        std::vector<std::string> args{"--all", "A가", "--format", format};
        // --format none without --preview would be a usage error. The string_view is needed
        // because format is a const char*, and == on two of those compares addresses, not text.
        if (std::string_view(format) == "none") args.emplace_back("--preview");
        const Result table = run(args);
        EXPECT_EQ(table.status, 0) << format << ": " << table.err;
        EXPECT_EQ(table.err, hasIndex ? mixedWarning : "") << format;
    }
    // With --code unicode the index is of one kind throughout, so there is nothing to warn about.
    const Result unicode = run({"--all", "A가", "--code", "unicode"});
    EXPECT_EQ(unicode.err, "");
    EXPECT_NE(unicode.out.find(" * codes:  Unicode code points\n"), std::string::npos);

    const Result fromHzk = RunWithFont({"가"});
    EXPECT_EQ(fromHzk.status, 1);
    EXPECT_EQ(fromHzk.err,
              "drelvo-cli: TEXT: the character 가 (U+AC00) has no code in code page 936 (GBK)\n");
    // A font that is there but cannot serve says why, rather than blaming the character.
    const Result wrongSize = testing::Run({"--font", bdf, "--size", "12", "가"});
    EXPECT_EQ(wrongSize.status, 1);
    EXPECT_EQ(wrongSize.err,
              "drelvo-cli: " + bdf + ": the bitmap font has no 12-dot size; its sizes are 8\n");
    // Here the size fits and the glyph alone is missing, so the message names the character and
    // its code point rather than the font file.
    const Result lacking = run({"😀"});
    EXPECT_EQ(lacking.status, 1);
    EXPECT_EQ(lacking.err, "drelvo-cli: 😀 (U+1F600): the font has no glyph for U+1F600\n");
}

TEST_F(BatchTest, OutputFileReplacesTheOldOneWhole) {
    // The old content is far longer than the table of one glyph. If the file were written over in
    // place without being cut, x's would remain behind the new text and the check of the last byte
    // below would find one.
    const std::string output = WriteText("font.c", std::string(10000, 'x'));
    const Result result = RunWithFont({"--all", "汉", "-o", output});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(Slurp(output).substr(0, 32), "/* Font subset made by drelvo-cl");
    EXPECT_EQ(Slurp(output).back(), '\n');

    // For -o a lone \"-\" stands for the standard output; the check below makes sure that no file
    // of that name appears in the folder.
    const Result dash = RunWithFont({"-o", "-", "汉"});
    EXPECT_EQ(dash.out.substr(0, 11), "/*汉*/unsi");
    EXPECT_FALSE(fs::exists(folder.path() / "-"));

    // The one-character text takes the same way to the file as the table does, and replaces the
    // table written above.
    const Result one = RunWithFont({"-o", output, "汉"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(Slurp(output).substr(0, 11), "/*汉*/unsi");
}

// The built program through a POSIX shell, and Linux devices: Linux only.
#ifndef _WIN32
// A real font through FreeType, and Unifont's .hex file itself, give the same text as the
// HZK16 made from the .hex file, and the font's kind is told in the table's header.
TEST(BatchProgramTest, AnOpenTypeFontGivesWhatItsHzkGives) {
    const std::string otf = "/usr/share/fonts/opentype/unifont/unifont.otf";
    const Result fromOtf = testing::RunProgram("--font " + otf + " 汉");
    // Run without --font, so the program finds its own HZK16. Comparing the outputs with each
    // other, not with fixed bytes, keeps the test free of the dots that the font happens to have.
    const Result fromHzk = testing::RunProgram("汉");
    EXPECT_EQ(fromOtf.status, 0) << fromOtf.err;
    EXPECT_EQ(fromOtf.out, fromHzk.out);
    const Result fromHex = testing::RunProgram("--font /usr/share/unifont/unifont.hex 汉");
    EXPECT_EQ(fromHex.status, 0) << fromHex.err;
    EXPECT_EQ(fromHex.out, fromHzk.out);
    // The program's own HZK16 is named alone, not by the folder it is installed in.
    EXPECT_NE(
        testing::RunProgram("--all 汉").out.find(" * font:   HZK16 (HZK grid of 16x16 cells)\n"),
        std::string::npos);
    const Result table = testing::RunProgram("--font " + otf + " --all 汉");
    EXPECT_NE(table.out.find(" * font:   " + otf + " (CFF, face 0, 16 dots high, unhinted)\n"),
              std::string::npos)
        << table.out;
    // A character the font lacks is named like one outside an HZK grid.
    const TempFolder folder;
    const std::string bdf = drelvo::testing::WriteFixtureBdf(folder);
    // The fixture font has A but not C, so the fault is at column 2. With a single fault the
    // closing line has to read \"1 character has\", not \"characters have\".
    const Result missing = testing::Run({"--font", bdf, "--size", "8", "--all", "AC"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "drelvo-cli: TEXT:1:2: C (0x43): the font has no glyph for U+0043\n"
              "drelvo-cli: 1 character has no glyph; nothing was written (--skip-missing leaves "
              "them out)\n");
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro of its own, Clang through __has_feature. Both are
// turned into one name, so that the test below asks a single question.
#define DRELVO_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This question has its own #if inside the #elif: a preprocessor that does not know __has_feature
// could not parse a call of it, even behind defined(...) &&.
#define DRELVO_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef DRELVO_UNDER_ADDRESS_SANITIZER
// Inputs that never end fill the memory given, and the run says so in one line, writes
// nothing and leaves no temporary file. (AddressSanitizer cannot run under such a limit.)
TEST(BatchProgramTest, RunningOutOfMemoryIsOneLine) {
    const TempFolder folder;
    const std::string output = (folder.path() / "font.c").string();
    // The first run reads zeros without end, the second an endless text from the pipe, and names
    // an output file. The first element is spelled as a std::string so that both elements of the
    // list have one type.
    for (const std::string& run :
         {std::string("--input /dev/zero"), "--input - --input-encoding utf-8 -o " + output}) {
        SCOPED_TRACE(run);
        // The limit, in kilobytes, is set in the inner parentheses, so it binds the program but
        // neither yes nor the shell around it. exec puts the program in the place of that
        // subshell, and a pipeline gives the status of its last command, so the status seen is the
        // program's. The outer braces let the output of the whole pipeline be gathered.
        const Result result =
            testing::RunCommand("{ yes 汉字 | (ulimit -v 100000; exec " +
                                std::string(DRELVO_CLI_PROGRAM) + " " + run + "); }");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "drelvo-cli: out of memory\n");
        // Nothing was put into the folder before the run, so it must still be empty: neither
        // font.c nor a part of it under another name.
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}
#endif

// As run from the shell: write errors of the standard output, and devices named by -o.
TEST(BatchProgramTest, WriteErrorsAndDevices) {
    const std::string program = DRELVO_CLI_PROGRAM;
    // Grouped, so the redirection inside wins over the one that gathers the output.
    const Result full = testing::RunCommand("{ " + program + " 汉 >/dev/full; }");
    // /dev/full refuses every write with \"No space left on device\". Output is usually buffered,
    // so such an error may show only when the buffer is flushed; a program that does not check
    // then would end with status 0.
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err,
              "drelvo-cli: cannot write to the standard output: No space left on device\n");
    // The help text is output too: if it cannot be written, the run has to fail like any other.
    const Result help = testing::RunCommand("{ " + program + " --help >/dev/full; }");
    EXPECT_EQ(help.status, 1);

    const Result null = testing::RunProgram("--all 温度 -o /dev/null");
    EXPECT_EQ(null.status, 0) << null.err;
    // The word struct is needed, because stat is also the name of a function, which hides the
    // type.
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    // Replacing a file whole by renaming a new one over it would turn a device into an ordinary
    // file. /dev/null must still be a character device after the run.
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    // /dev/stdout leads to the program's own standard output, so the table has to turn up in the
    // output gathered from the run.
    const Result stdoutAlias = testing::RunProgram("--all 温 -o /dev/stdout");
    EXPECT_EQ(stdoutAlias.status, 0) << stdoutAlias.err;
    EXPECT_EQ(stdoutAlias.out.substr(0, 32), "/* Font subset made by drelvo-cl");

    const Result fullFile = testing::RunProgram("--all 温 -o /dev/full");
    EXPECT_EQ(fullFile.status, 1);
    EXPECT_EQ(fullFile.err, "drelvo-cli: cannot write /dev/full: No space left on device\n");

    // A header that cannot be written keeps the table from replacing the old one.
    const TempFolder folder;
    const std::string table = folder.Write("keep.c", {'o', 'l', 'd'});
    // The table itself could be written, the header cannot. Table and header belong together, so
    // the old table must stay, and the count of one entry below shows that no temporary file stays
    // beside it.
    const Result fullHeader = testing::RunProgram("--all 温 -o " + table + " -H /dev/full");
    EXPECT_EQ(fullHeader.status, 1);
    EXPECT_EQ(fullHeader.err, "drelvo-cli: cannot write /dev/full: No space left on device\n");
    EXPECT_EQ(Slurp(table), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// A run stopped by a signal at any moment leaves the table and its header both old or both
// new, and no temporary file beside them.
TEST(BatchProgramTest, StoppingSignalsLeaveBothFilesOldOrBothNew) {
    const TempFolder folder;
    std::string text;
    // 8000 different characters, U+4E00 to U+6D3F, drawn at 32 dots from an outline font, keep the
    // program busy long enough for a signal to meet it at work.
    for (char32_t c = 0x4E00; c < 0x4E00 + 8000; ++c) {
        // Spells the code point in the three bytes that UTF-8 uses from U+0800 to U+FFFF, with 4,
        // 6 and 6 bits of it; the shift binds tighter than the |. For U+4E00 this gives 0xE4 0xB8
        // 0x80.
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    const std::string input = folder.Write("text.txt", {text.begin(), text.end()});
    const std::string table = (folder.path() / "font.c").string();
    const std::string header = (folder.path() / "font.h").string();
    const std::string run = std::string(DRELVO_CLI_PROGRAM) +
                            " --font /usr/share/fonts/opentype/unifont/unifont.otf --size 32 "
                            "--input " +
                            input + " -o " + table + " -H " + header;
    // Counts the runs that a signal did stop. How many there are depends on the speed of the
    // machine, so only their presence is checked at the end.
    int interrupted = 0;
    for (const char* signal : {"INT", "TERM", "HUP"}) {
        // The delays spread from a signal sent at once to one that may come when the run is over,
        // so that some are likely to fall while the files are being put in place.
        for (const char* delay : {"0", "0.02", "0.05", "0.1", "0.15", "0.2", "0.3", "0.5"}) {
            SCOPED_TRACE(std::string(signal) + " after " + delay + " s");
            // Both files are set back for each round, since a run that finished has replaced them.
            // Otherwise the next round could not tell old from new.
            folder.Write("font.c", {'o', 'l', 'd'});
            folder.Write("font.h", {'o', 'l', 'd'});
            // The program runs in the background, and $! is its process id. By the time of the
            // kill it may have ended, so that complaint is thrown away. wait then hands on the
            // status of the program itself: its exit status, or more than 128 if a signal ended
            // it.
            const Result result = testing::RunCommand(run + " & sleep " + delay + "; kill -" +
                                                      signal + " $! 2>/dev/null; wait $!");
            const bool old = Slurp(table) == "old";
            // This must hold however the run ended. One file old and the other new would leave a
            // header that declares a different table.
            EXPECT_EQ(old, Slurp(header) == "old");
            if (result.status != 0) {
                ++interrupted;
                // A status of 1 or 2 would be a failure of the run and not a stop by the signal.
                // Whether the files are old or new is left open here, as the signal may come after
                // both were replaced.
                EXPECT_GT(result.status, 128) << result.err;
            } else {
                // A run that reports success must have replaced the files, even if the signal was
                // sent.
                EXPECT_FALSE(old);
            }
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(folder.path())) {
                names.push_back(entry.path().filename().string());
            }
            // The order in which a directory gives its entries is not defined, so the names are
            // sorted before they are compared.
            std::ranges::sort(names);
            EXPECT_EQ(names, (std::vector<std::string>{"font.c", "font.h", "text.txt"}));
        }
    }
    // On a machine so fast or so slow that no signal meets a running program, the checks above
    // would pass without having tried anything; this makes that a failure.
    EXPECT_GT(interrupted, 0) << "no run was stopped: the test shows nothing";
}
#endif

}  // namespace
}  // namespace drelvo::cli
