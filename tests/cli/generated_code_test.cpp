// The tables drelvo-cli writes, compiled by the compilers their users have: the system's C
// compiler, SDCC for the 8051 and avr-gcc, and checked for the bytes and where they land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "base/gbk_text.h"
#include "cli/options_parser.h"
#include "glyph/fonts/hzk_grid.h"
#include "glyph/jobs/job.h"
#include "glyph/options/job_from_options.h"
#include "glyph/output/layouts.h"
#include "tests/cli/run_cli.h"
#include "tests/support/glyph_fixtures.h"
#include "tests/support/temp_folder.h"

namespace drelvo::cli {
namespace {

namespace fs = std::filesystem;
using drelvo::testing::TempFolder;
using testing::Result;
using testing::RunCommand;
using testing::RunProgram;
using testing::Slurp;

// 温度设置 and A, as --sort puts them: A 0x41, 度 0xb6c8, 置 0xd6c3 ... by their codes.
constexpr const char* kMenu = "温度设置A温";
const std::vector<std::string> kSortedGbk = {"A", "\xb6\xc8", "\xc9\xe8", "\xce\xc2", "\xd6\xc3"};

/// Each glyph of kSortedGbk from the built HZK16, laid out for KS0108, with its code.
std::vector<std::pair<unsigned, std::vector<std::uint8_t>>> ExpectedGlyphs() {
    const HzkGridFont font((fs::path(DRELVO_CLI_PROGRAM).parent_path() / "HZK16").string());
    std::vector<std::pair<unsigned, std::vector<std::uint8_t>>> glyphs;
    for (const std::string& gbk : kSortedGbk) {
        const CharCode code = DecodeCharacter(gbk).code;
        glyphs.emplace_back(
            code.isDoubleByte ? code.firstByte << 8 | code.secondByte : code.firstByte,
            drelvo::testing::LayOut(*FindLayout("ks0108"), font.GlyphOf(code).bitmap));
    }
    return glyphs;
}

/// What firmware should find: each character's code and its glyph, one line each as the test
/// programs print them.
std::string ExpectedLines() {
    std::string lines;
    for (const auto& [code, bytes] : ExpectedGlyphs()) {
        char text[8];
        std::snprintf(text, sizeof text, "%04x", code);
        lines += text;
        for (const std::uint8_t byte : bytes) {
            std::snprintf(text, sizeof text, " %02x", byte);
            lines += text;
        }
        lines += '\n';
    }
    return lines;
}

/// The line kMenu as indices into the sorted glyphs, as --strings spells it.
const std::vector<std::uint8_t> kMenuString = {3, 1, 2, 4, 0, 3};

/// Writes the table for kMenu with `options` into `folder` as `file`.
std::string MakeTable(const TempFolder& folder, const std::string& options,
                      const std::string& file = "font.c") {
    const std::string table = (folder.path() / file).string();
    const Result made =
        RunProgram(std::string("--all ") + kMenu + " --unique --sort --preview --name menu " +
                   options + " -o " + table);
    EXPECT_EQ(made.status, 0) << made.err;
    return table;
}

TEST(GeneratedCodeTest, CompilesWithTheSystemCompilerAndHoldsTheBytes) {
    const TempFolder folder;
    const std::string table = MakeTable(folder, "");
    const std::string main = (folder.path() / "main.c").string();
    const std::string program = (folder.path() / "print-table").string();
    {
        std::ofstream out(main);
        out << "#include <stdio.h>\n"
               "extern const unsigned char menu[][32];\n"
               "extern const unsigned short menu_codes[];\n"
               "int main(void) {\n"
               "    int glyph, n;\n"
               "    for (glyph = 0; glyph < 5; ++glyph) {\n"
               "        printf(\"%04x\", menu_codes[glyph]);\n"
               "        for (n = 0; n < 32; ++n) printf(\" %02x\", menu[glyph][n]);\n"
               "        printf(\"\\n\");\n"
               "    }\n"
               "    return 0;\n"
               "}\n";
    }
    const Result compiled = RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -o " + program +
                                       " " + table + " " + main);
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    const Result printed = RunCommand(program);
    EXPECT_EQ(printed.out, ExpectedLines());
}

// SDCC puts __code data in the 8051's code memory: the table follows an area marked CODE.
TEST(GeneratedCodeTest, SdccPutsACodeTableInCodeMemory) {
    const TempFolder folder;
    const std::string table = MakeTable(folder, "--storage __code");
    const std::string object = (folder.path() / "font.rel").string();
    const Result compiled = RunCommand("cd " + folder.path().string() +
                                       " && sdcc -mmcs51 --Werror -c " + table + " -o " + object);
    ASSERT_EQ(compiled.status, 0) << "sdcc (Debian package sdcc) failed: " << compiled.err;
    const std::string assembly = Slurp((folder.path() / "font.asm").string());
    for (const std::string label : {"\n_menu:\n", "\n_menu_codes:\n"}) {
        const std::size_t at = assembly.find(label);
        ASSERT_NE(at, std::string::npos) << label;
        const std::size_t area = assembly.rfind(".area", at);
        ASSERT_NE(area, std::string::npos);
        EXPECT_EQ(assembly.substr(area, assembly.find('\n', area) - area), ".area CONST   (CODE)")
            << label;
    }
}

// avr-gcc puts PROGMEM data in flash, which the linked program addresses below 0x800000 (the
// data memory starts there in AVR's ELF files); a byte read with pgm_read_byte keeps it.
TEST(GeneratedCodeTest, AvrGccPutsAProgmemTableInFlash) {
    const TempFolder folder;
    const std::string table = MakeTable(folder, "--storage 'const PROGMEM'");
    const std::string main = (folder.path() / "main.c").string();
    const std::string elf = (folder.path() / "menu.elf").string();
    {
        std::ofstream out(main);
        out << "#include <avr/pgmspace.h>\n"
               "extern const PROGMEM unsigned char menu[][32];\n"
               "extern const PROGMEM unsigned short menu_codes[];\n"
               "volatile unsigned char sink;\n"
               "int main(void) {\n"
               "    sink = pgm_read_byte(&menu[1][3]) + pgm_read_byte(&menu_codes[2]);\n"
               "    return 0;\n"
               "}\n";
    }
    const Result compiled = RunCommand(
        "avr-gcc -mmcu=atmega328p -Os -Wall -Werror -pedantic -include avr/pgmspace.h -o " + elf +
        " " + main + " " + table);
    ASSERT_EQ(compiled.status, 0) << "avr-gcc (Debian packages gcc-avr, avr-libc) failed: "
                                  << compiled.err;
    const Result symbols = RunCommand("avr-nm " + elf);
    for (const std::string name : {" menu\n", " menu_codes\n"}) {
        const std::size_t at = symbols.out.find(name);
        ASSERT_NE(at, std::string::npos) << symbols.out;
        const std::size_t line = symbols.out.rfind('\n', at) + 1;
        const unsigned long address = std::stoul(symbols.out.substr(line, 8), nullptr, 16);
        EXPECT_LT(address, 0x800000u) << name;
        EXPECT_EQ(symbols.out[line + 9], 'T') << "in the text (flash) section: " << name;
    }
}

/// Writes `text` to `name` in `folder` and returns its path.
std::string WriteSource(const TempFolder& folder, const std::string& name,
                        const std::string& text) {
    const std::string path = (folder.path() / name).string();
    std::ofstream(path) << text;
    return path;
}

/// The table for kMenu with its header menu.h, NAME_find and the string, kept as `storage` says.
std::string MakeTableWithHeader(const TempFolder& folder, const std::string& storage) {
    return MakeTable(folder, "--storage " + storage + " --lookup --strings -H " +
                                 (folder.path() / "menu.h").string());
}

// Firmware includes the header, sizes its loops by its constants and finds each glyph by its
// code; codes the table lacks find nothing.
TEST(GeneratedCodeTest, HeaderAndLookupServeFirmware) {
    const TempFolder folder;
    const std::string table = MakeTableWithHeader(folder, "const");
    std::string codes;
    for (const std::string& gbk : kSortedGbk) {
        const CharCode code = DecodeCharacter(gbk).code;
        codes += std::to_string(code.isDoubleByte ? code.firstByte << 8 | code.secondByte
                                                  : code.firstByte) +
                 ", ";
    }
    const std::string main = WriteSource(
        folder, "main.c",
        "#include <stdio.h>\n"
        "#include \"menu.h\"\n"
        "static const unsigned short codes[MENU_COUNT] = {" +
            codes +
            "};\n"
            "int main(void) {\n"
            "    unsigned int glyph, n;\n"
            "    for (glyph = 0; glyph < MENU_COUNT; ++glyph) {\n"
            "        const unsigned char *bytes = menu_find(codes[glyph]);\n"
            "        if (bytes == 0) return 1;\n"
            "        printf(\"%04x\", codes[glyph]);\n"
            "        for (n = 0; n < MENU_BYTES; ++n) printf(\" %02x\", bytes[n]);\n"
            "        printf(\"\\n\");\n"
            "    }\n"
            "    if (MENU_WIDTH != 16 || MENU_HEIGHT != 16) return 2;\n"
            "    if (menu_find(0) || menu_find(0x40) || menu_find(0xb0a1) || menu_find(0xffff))\n"
            "        return 3;\n"
            "    return 0;\n"
            "}\n");
    const std::string program = (folder.path() / "find-glyphs").string();
    const Result compiled = RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -o " + program +
                                       " " + table + " " + main);
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    const Result printed = RunCommand(program);
    EXPECT_EQ(printed.status, 0);
    EXPECT_EQ(printed.out, ExpectedLines());
}

// With --storage avr the table, its index and the header compile as they are: the header
// includes <avr/pgmspace.h>, the lookup reads the index with pgm_read_word.
TEST(GeneratedCodeTest, AvrTableWithHeaderCompilesOnItsOwn) {
    const TempFolder folder;
    const std::string table = MakeTableWithHeader(folder, "avr");
    const std::string main = WriteSource(
        folder, "main.c",
        "#include \"menu.h\"\n"
        "volatile unsigned char sink;\n"
        "int main(void) {\n"
        "    const unsigned char *glyph = menu_find(0xcec2);\n"
        "    unsigned char n;\n"
        "    for (n = 0; glyph && n < MENU_BYTES; ++n) sink = pgm_read_byte(glyph + n);\n"
        "    for (n = 0; n < MENU_STR_0_LENGTH; ++n) sink = pgm_read_byte(&menu_str_0[n]);\n"
        "    return 0;\n"
        "}\n");
    const std::string elf = (folder.path() / "menu.elf").string();
    const Result compiled =
        RunCommand("avr-gcc -mmcu=atmega328p -Os -std=c99 -Wall -Wextra -Werror -pedantic -o " +
                   elf + " " + main + " " + table);
    ASSERT_EQ(compiled.status, 0) << "avr-gcc (Debian packages gcc-avr, avr-libc) failed: "
                                  << compiled.err;
    const Result disassembly = RunCommand("avr-objdump -d " + elf);
    const std::size_t find = disassembly.out.find("<menu_find>:");
    ASSERT_NE(find, std::string::npos) << disassembly.out;
    const std::string body =
        disassembly.out.substr(find, disassembly.out.find("\n\n", find) - find);
    EXPECT_NE(body.find("lpm"), std::string::npos) << "the index is read from flash: " << body;
}

// With --storage sdcc, a program that calls the lookup compiles and links for the 8051.
TEST(GeneratedCodeTest, SdccTableWithHeaderLinks) {
    const TempFolder folder;
    const std::string table = MakeTableWithHeader(folder, "sdcc");
    WriteSource(folder, "main.c",
                "#include \"menu.h\"\n"
                "volatile unsigned char sink;\n"
                "void main(void) {\n"
                "    const __code unsigned char *glyph = menu_find(0xcec2);\n"
                "    unsigned char n;\n"
                "    for (n = 0; glyph && n < MENU_BYTES; ++n) sink = glyph[n];\n"
                "    for (n = 0; n < MENU_STR_0_LENGTH; ++n) sink = menu_str_0[n];\n"
                "}\n");
    const Result built =
        RunCommand("cd " + folder.path().string() +
                   " && sdcc -mmcs51 --Werror -c font.c && sdcc -mmcs51 --Werror -c main.c"
                   " && sdcc -mmcs51 main.rel font.rel -o menu.ihx");
    ASSERT_EQ(built.status, 0) << "sdcc (Debian package sdcc) failed: " << built.err << built.out;
    EXPECT_NE(Slurp((folder.path() / "menu.map").string()).find("_menu_find"), std::string::npos);
}

// Firmware shows a line of its menu from the string alone: each index names the glyph of the
// line's character, and the header gives the count of each. With half-width ASCII, the widths
// say how far to move on after each glyph.
TEST(GeneratedCodeTest, StringsSpellTheMenuInGlyphs) {
    const TempFolder folder;
    const std::string table =
        MakeTable(folder, std::string("--strings --widths proportional --ascii-font ") +
                              DRELVO_UNIFONT_HEX + " -H " + (folder.path() / "menu.h").string());
    const std::string main = WriteSource(
        folder, "main.c",
        "#include <stdio.h>\n"
        "#include \"menu.h\"\n"
        "int main(void) {\n"
        "    unsigned int n;\n"
        "    for (n = 0; n < MENU_STR_0_LENGTH; ++n) printf(\"%04x \", "
        "menu_codes[menu_str_0[n]]);\n"
        "    for (n = 0; n < MENU_STR_0_LENGTH; ++n) printf(\"%d \", menu_widths[menu_str_0[n]]);\n"
        "    printf(\"%d\\n\", MENU_STRINGS);\n"
        "    return 0;\n"
        "}\n");
    const std::string program = (folder.path() / "show-menu").string();
    const Result compiled = RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -o " + program +
                                       " " + table + " " + main);
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_EQ(RunCommand(program).out, "cec2 b6c8 c9e8 d6c3 0041 cec2 16 16 16 16 8 16 1\n");
}

/// The bytes of an Intel HEX file, from address 0.
std::string ImageOf(const TempFolder& folder, const std::string& hexFile) {
    const std::string image = (folder.path() / "image.bin").string();
    const Result converted =
        RunCommand("objcopy -I ihex -O binary " + (folder.path() / hexFile).string() + " " + image);
    EXPECT_EQ(converted.status, 0) << converted.err;
    return Slurp(image);
}

/// What the 8051 finds at the table's, the index's and the string's addresses.
void ExpectTheMenuAt(const std::string& image, std::size_t table, std::size_t codes,
                     std::size_t string) {
    std::string glyphBytes;
    std::string codeBytes;
    for (const auto& [code, bytes] : ExpectedGlyphs()) {
        glyphBytes.append(bytes.begin(), bytes.end());
        codeBytes += static_cast<char>(code >> 8);  // DW puts the high byte first
        codeBytes += static_cast<char>(code & 0xFF);
    }
    ASSERT_GE(image.size(), std::max({table + glyphBytes.size(), codes + codeBytes.size(),
                                      string + kMenuString.size()}));
    EXPECT_EQ(image.substr(table, glyphBytes.size()), glyphBytes);
    EXPECT_EQ(image.substr(codes, codeBytes.size()), codeBytes);
    EXPECT_EQ(image.substr(string, kMenuString.size()),
              std::string(kMenuString.begin(), kMenuString.end()));
}

// A table for SDCC's assembler assembles as it is and links into a C program, which knows its
// labels by SDCC's names (_menu); the linked image holds the bytes at those labels.
TEST(GeneratedCodeTest, SdasTableAssemblesAndLinksWithC) {
    const TempFolder folder;
    MakeTable(folder, "--format hex --assembler sdas8051 --strings", "font.asm");
    WriteSource(folder, "main.c",
                "extern __code unsigned char menu[][32];\n"
                "extern __code unsigned char menu_str_0[];\n"
                "volatile unsigned char sink;\n"
                "void main(void) { sink = menu[1][3] + menu_str_0[2]; }\n");
    const Result built =
        RunCommand("cd " + folder.path().string() +
                   " && sdas8051 -plosgff font.asm && sdcc -mmcs51 --Werror -c main.c"
                   " && sdcc -mmcs51 main.rel font.rel -o menu.ihx");
    ASSERT_EQ(built.status, 0) << "sdas8051 or sdcc (Debian package sdcc) failed: " << built.err
                               << built.out;
    const std::string map = Slurp((folder.path() / "menu.map").string());
    const auto address = [&](const std::string& symbol) -> std::size_t {
        const std::size_t at = map.find("  " + symbol + " ");
        if (at == std::string::npos) return std::string::npos;
        const std::size_t line = map.rfind('\n', at) + 1;
        return std::stoul(map.substr(line + 2, at - line - 2), nullptr, 16);
    };
    ASSERT_NE(address("_menu"), std::string::npos) << map;
    ExpectTheMenuAt(ImageOf(folder, "menu.ihx"), address("_menu"), address("_menu_codes"),
                    address("_menu_str_0"));
}

// A table in the classic syntax goes into a program as it is: MCU 8051 IDE's assembler (which
// takes one word a DW, as some others do) assembles a program that loads its labels.
TEST(GeneratedCodeTest, ClassicTableAssemblesInAProgram) {
    const TempFolder folder;
    const std::string table = MakeTable(folder, "--format hex --strings", "font.asm");
    WriteSource(folder, "menu.asm",
                "\tORG\t0\n"
                "\tMOV\tDPTR,#menu\n"
                "\tMOV\tDPTR,#menu_codes\n"
                "\tMOV\tDPTR,#menu_str_0\n"
                "\tMOV\tA,#menu_COUNT\n"
                "\tMOV\tB,#menu_str_0_LENGTH\n"
                "stop:\tSJMP\tstop\n" +
                    Slurp(table) + "\tEND\n");
    const Result built =
        RunCommand("cd " + folder.path().string() + " && mcu8051ide --nocolor --compile menu.asm");
    ASSERT_EQ(built.status, 0) << "mcu8051ide (Debian package mcu8051ide) failed: " << built.out;
    ASSERT_NE(built.out.find("0 errors, 0 warnings"), std::string::npos) << built.out;
    const std::string image = ImageOf(folder, "menu.hex");
    ASSERT_GE(image.size(), 14u);
    const auto loaded = [&](std::size_t at) -> std::size_t {
        EXPECT_EQ(static_cast<std::uint8_t>(image[at]), 0x90) << "MOV DPTR,#data16 at " << at;
        return static_cast<std::uint8_t>(image[at + 1]) << 8 |
               static_cast<std::uint8_t>(image[at + 2]);
    };
    EXPECT_EQ(image.substr(9, 4), std::string("\x74\x05\x75\xf0", 4)) << "the constants";
    EXPECT_EQ(static_cast<std::uint8_t>(image[13]), kMenuString.size());
    ExpectTheMenuAt(image, loaded(0), loaded(3), loaded(6));
}

/// The covered dots of cell `cell` of `bytes`, square cells `side` dots each way (16 unless
/// said) at `bits` bits a dot in rows of bytes, the first dot in the top bits: their box, and
/// its rows, a digit (two at 8 bits) a dot.
struct CellBox {
    int left = 64, top = 64, right = -1, bottom = -1;
    std::vector<std::string> rows;
    int Width() const { return right < 0 ? 0 : right - left + 1; }
    int Height() const { return right < 0 ? 0 : bottom - top + 1; }
};
CellBox BoxOfCell(const std::string& bytes, std::size_t cell, int bits, int side = 16) {
    const std::size_t cellBytes = static_cast<std::size_t>(side * side * bits / 8);
    const auto level = [&](int x, int y) {
        const std::size_t bit =
            static_cast<std::size_t>(y * side + x) * static_cast<std::size_t>(bits);
        const auto byte = static_cast<unsigned char>(bytes[cell * cellBytes + bit / 8]);
        return byte >> (8 - bits - static_cast<int>(bit % 8)) & ((1u << bits) - 1);
    };
    CellBox box;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (level(x, y) == 0) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    }
    for (int y = box.top; y <= box.bottom; ++y) {
        std::string row;
        for (int x = box.left; x <= box.right; ++x) {
            char digits[4];
            std::snprintf(digits, sizeof digits, bits == 8 ? "%02x" : "%x", level(x, y));
            row += digits;
        }
        box.rows.push_back(row);
    }
    return box;
}

/// The cells, in rows of bytes with the first dot in the top bits, of the glyphs that the
/// library font of drelvo-cli's `arguments` (a --format of its own boxes) draws: the cells of
/// the font's size with the room around them that the glyphs are drawn with, each
/// `RoomAround(cell)` dots larger on every side, so that nothing is cut. The built HZK16 unless
/// a font is given.
std::string CellsWithRoom(const std::string& arguments) {
    std::vector<std::string> words;
    std::istringstream split(arguments + " --format bin --bytes rows --bit-order msb");
    for (std::string word; split >> word;) words.push_back(word);
    const ParsedCommandLine parsed = ParseCommandLine(words);
    EXPECT_FALSE(parsed.problem) << *parsed.problem;
    ConversionJob job = JobFromOptions(parsed.options);
    if (!job.fontPath)
        job.fontPath = (fs::path(DRELVO_CLI_PROGRAM).parent_path() / "HZK16").string();
    job.room = RoomAround(job.cell);
    std::istringstream noInput;
    const JobResult result = RunJob(job, noInput);
    EXPECT_TRUE(result.succeeded);
    std::string bytes;
    WriteJobOutput(job, result, [&](std::string_view piece) { bytes += piece; });
    return bytes;
}

/// A glyph as the tests' readers print it: a line "NAME ADVANCE WIDTH HEIGHT X Y", the box's
/// offsets as the format has them, and then its box, a row a line.
struct PrintedGlyph {
    std::string name;
    int advance = 0, width = 0, height = 0, x = 0, y = 0;
};

/// Reads the next printed glyph from `lines`, expecting its box and rows to be `box`'s.
PrintedGlyph ReadGlyphLike(std::istream& lines, const CellBox& box) {
    PrintedGlyph glyph;
    std::string line;
    if (!std::getline(lines, line)) {
        ADD_FAILURE() << "no glyph where one was expected";
        return glyph;
    }
    std::istringstream(line) >> glyph.name >> glyph.advance >> glyph.width >> glyph.height >>
        glyph.x >> glyph.y;
    EXPECT_EQ(glyph.width, box.Width()) << glyph.name;
    EXPECT_EQ(glyph.height, box.Height()) << glyph.name;
    if (glyph.width != box.Width() || glyph.height != box.Height()) return glyph;
    for (const std::string& row : box.rows) {
        if (!std::getline(lines, line)) {
            ADD_FAILURE() << glyph.name << ": a row missing";
            return glyph;
        }
        EXPECT_EQ(line, row) << glyph.name;
    }
    return glyph;
}

// An LVGL font read back by a reader written from LVGL's documentation of its format, compiled
// against the format's declarations alone: each character found through the character maps
// (a run of 94 ASCII characters in one of its own, the ideographs in a sparse one), its box the
// covered dots of its cell, its levels as the cell's, packed at 1, 2, 4 and 8 bits a dot; a
// character the font lacks is not found. HZK16's glyphs stand on the cell's foot and start at
// the pen.
TEST(GeneratedCodeTest, LvglFontsReadBackAsTheirCells) {
    const std::string lvgl = std::string(DRELVO_SOURCE_FOLDER) + "/tests/cli/lvgl";
    std::string text = "温度设置";
    for (char c = '!'; c <= '~'; ++c) text += c;
    struct Case {
        std::string font;  ///< options; empty for HZK16
        int bitsPerDot;
        bool compressed = false;
    };
    const std::string noto =
        "--font /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc --face 2";
    const Case cases[] = {
        {"", 1},   {"", 4},       {noto, 2},       {noto, 4},
        {noto, 8}, {"", 4, true}, {noto, 2, true}, {noto, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font + " at " + std::to_string(c.bitsPerDot) +
                     (c.compressed ? ", compressed" : ""));
        const TempFolder folder;
        const std::string input = (folder.path() / "menu.txt").string();
        std::ofstream(input) << text;
        const std::string common =
            c.font + " --input " + input + " --unique --bpp " + std::to_string(c.bitsPerDot) + " ";
        const std::string font = (folder.path() / "font.c").string();
        const Result made = RunProgram(common + "--format lvgl --name test_font -o " + font +
                                       (c.compressed ? " --compress" : ""));
        ASSERT_EQ(made.status, 0) << made.err;
        const std::string program = (folder.path() / "print-glyphs").string();
        const std::string compile =
            "cc -std=c99 -Wall -Wextra -Werror -pedantic -DLV_LVGL_H_INCLUDE_SIMPLE -I " + lvgl +
            " -o " + program + " " + font + " " + lvgl + "/print_glyphs.c";
        if (c.compressed) {
            // LVGL without its decoder would draw nothing: the font says so as it is built.
            const Result refused = RunCommand(compile);
            EXPECT_NE(refused.err.find("test_font's glyphs are compressed: set "
                                       "LV_USE_FONT_COMPRESSED to 1 in lv_conf.h"),
                      std::string::npos)
                << refused.err;
        }
        if (c.bitsPerDot == 8) {
            // LVGL 9.0 to 9.2 draw no glyph of 8 bits a dot: the font says so as it is built.
            const Result refused = RunCommand(compile);
            EXPECT_NE(refused.err.find("LVGL 9.0 to 9.2 draw no glyphs of 8 bits a dot"),
                      std::string::npos)
                << refused.err;
        }
        const Result compiled =
            RunCommand(compile + (c.compressed ? " -DLV_USE_FONT_COMPRESSED=1" : "") +
                       (c.bitsPerDot == 8 ? " -DLVGL_VERSION_MINOR=3" : ""));
        ASSERT_EQ(compiled.status, 0) << compiled.err;

        // The characters by code point, as LVGL finds them, and each one's cell.
        std::vector<std::pair<char32_t, std::size_t>> characters;
        std::size_t at = 0;
        for (std::size_t n = 0; n < text.size(); ++at) {
            const std::size_t length = static_cast<unsigned char>(text[n]) < 0x80 ? 1 : 3;
            characters.emplace_back(CodePointOfUtf8(text.substr(n, length)), at);
            n += length;
        }
        std::ranges::sort(characters);
        std::string arguments;
        for (const auto& [codePoint, cell] : characters) {
            char hex[16];
            std::snprintf(hex, sizeof hex, " %x", static_cast<unsigned>(codePoint));
            arguments += hex;
        }
        const Result printed = RunCommand(program + arguments + " 4e00");
        ASSERT_EQ(printed.status, 0) << printed.err;
        // The same font as LVGL's binary file reads back as the C font does.
        const std::string binary = (folder.path() / "font.bin").string();
        const Result binaryMade = RunProgram(common + "--format lvgl-bin -o " + binary +
                                             (c.compressed ? " --compress" : ""));
        ASSERT_EQ(binaryMade.status, 0) << binaryMade.err;
        const std::string binaryReader = (folder.path() / "print-binfont").string();
        const Result binaryCompiled =
            RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -I " + lvgl + " -o " +
                       binaryReader + " " + lvgl + "/print_binfont.c");
        ASSERT_EQ(binaryCompiled.status, 0) << binaryCompiled.err;
        const Result binaryPrinted = RunCommand(binaryReader + " " + binary + arguments + " 4e00");
        ASSERT_EQ(binaryPrinted.status, 0) << binaryPrinted.err;
        EXPECT_EQ(binaryPrinted.out, printed.out);

        const std::string bytes = CellsWithRoom(common);
        const int bits = c.bitsPerDot;
        const int room = RoomAround({16, 16});
        const int side = 16 + 2 * room;
        ASSERT_EQ(bytes.size(),
                  static_cast<std::size_t>(side * side * bits / 8) * characters.size());
        std::istringstream lines(printed.out);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line.substr(line.find(" bpp ")), " bpp " + std::to_string(bits));
        for (const auto& [codePoint, cell] : characters) {
            const CellBox box = BoxOfCell(bytes, cell, bits, side);
            const PrintedGlyph glyph = ReadGlyphLike(lines, box);
            if (c.font.empty()) {
                EXPECT_EQ(glyph.advance, 16) << glyph.name;
                EXPECT_EQ(glyph.x, box.left - room) << glyph.name;
                EXPECT_EQ(glyph.y, 16 + room - (box.bottom + 1)) << glyph.name;
            }
        }
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, "U+4E00 missing");
        EXPECT_NE(Slurp(font).find(".type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY"), std::string::npos);
        if (c.bitsPerDot == 1) {
            // A font named to draw what this one lacks, declared where it is named.
            const std::string withFallback = (folder.path() / "fallback.c").string();
            ASSERT_EQ(RunProgram(common +
                                 "--format lvgl --name test_font --fallback "
                                 "lv_font_montserrat_14 -o " +
                                 withFallback)
                          .status,
                      0);
            const std::string source = Slurp(withFallback);
            EXPECT_NE(source.find("LV_FONT_DECLARE(lv_font_montserrat_14)"), std::string::npos);
            EXPECT_NE(source.find(".fallback = &lv_font_montserrat_14,"), std::string::npos);
            EXPECT_EQ(RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic "
                                 "-DLV_LVGL_H_INCLUDE_SIMPLE -I " +
                                 lvgl + " -c -o /dev/null " + withFallback)
                          .status,
                      0);
        }
        EXPECT_NE(Slurp(font).find(".type = LV_FONT_FMT_TXT_CMAP_SPARSE_TINY"), std::string::npos);
        if (c.bitsPerDot == 1 || c.bitsPerDot == 8) {
            // LVGL 9 decompresses 2 and 4 bits a dot (and 3) alone.
            const Result refused = RunProgram(common + "--format lvgl --compress");
            EXPECT_EQ(refused.status, 2);
            EXPECT_EQ(refused.err,
                      "drelvo-cli: LVGL draws compressed glyphs of 2 or 4 bits a dot "
                      "(its 3 aside), not " +
                          std::to_string(c.bitsPerDot) +
                          ": --compress takes --bpp 2 or 4 (see drelvo-cli --help)\n");
        }
    }
}

// An LVGL font holds the font's kerning pairs among its characters, as FreeType gives them
// at that size, by LVGL's glyph ids in the order its binary search takes them; a font
// without pairs (and an HZK grid) holds none.
TEST(GeneratedCodeTest, LvglFontsKernAsTheFontDoes) {
    const std::string lvgl = std::string(DRELVO_SOURCE_FOLDER) + "/tests/cli/lvgl";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const TempFolder folder;
    const std::string font = (folder.path() / "font.c").string();
    // By code point, as LVGL numbers its glyphs from 1: . A T V W o.
    const std::vector<std::string> codePoints = {"2e", "41", "54", "56", "57", "6f"};
    ASSERT_EQ(RunProgram("--font " + dejavu +
                         " --size 16 --all AVTo.W --format lvgl "
                         "--name test_font -o " +
                         font)
                  .status,
              0);
    const std::string reader = (folder.path() / "print-glyphs").string();
    ASSERT_EQ(RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -DLV_LVGL_H_INCLUDE_SIMPLE "
                         "-I " +
                         lvgl + " -o " + reader + " " + font + " " + lvgl + "/print_glyphs.c")
                  .status,
              0);
    std::string arguments;
    for (const std::string& codePoint : codePoints) arguments += " " + codePoint;
    const Result printed = RunCommand(reader + arguments);
    ASSERT_EQ(printed.status, 0) << printed.err;
    std::vector<std::string> ours;
    std::istringstream lines(printed.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("kern ")) continue;
        std::istringstream fields(line.substr(5));
        std::size_t left = 0, right = 0;
        int sixteenths = 0;
        fields >> left >> right >> sixteenths;
        ASSERT_TRUE(left >= 1 && left <= codePoints.size() && right >= 1 &&
                    right <= codePoints.size())
            << line;
        ours.push_back(codePoints[left - 1] + " " + codePoints[right - 1] + " " +
                       std::to_string(sixteenths));
    }
    const std::string freetype = (folder.path() / "print-kerning").string();
    const Result built = RunCommand("cc -std=c99 -o " + freetype + " " + lvgl +
                                    "/print_kerning.c $(pkg-config --cflags --libs freetype2) -lm");
    ASSERT_EQ(built.status, 0) << built.err;
    const Result theirs = RunCommand(freetype + " " + dejavu + " 16" + arguments);
    ASSERT_EQ(theirs.status, 0) << theirs.err;
    std::vector<std::string> expected;
    std::istringstream theirLines(theirs.out);
    for (std::string line; std::getline(theirLines, line);) expected.push_back(line);
    EXPECT_GE(expected.size(), 10u) << "DejaVu Sans kerns A and V, T and o ...";
    EXPECT_EQ(ours, expected);
    // The binary font holds the same pairs.
    const std::string binary = (folder.path() / "font.bin").string();
    ASSERT_EQ(
        RunProgram("--font " + dejavu + " --size 16 --all AVTo.W --format lvgl-bin -o " + binary)
            .status,
        0);
    const std::string binaryReader = (folder.path() / "print-binfont").string();
    ASSERT_EQ(RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -I " + lvgl + " -o " +
                         binaryReader + " " + lvgl + "/print_binfont.c")
                  .status,
              0);
    EXPECT_EQ(RunCommand(binaryReader + " " + binary + arguments).out, printed.out);

    for (const std::string options :
         {"--all 温度AV",
          "--font /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc --face 2 "
          "--all 温度AV"}) {
        ASSERT_EQ(RunProgram(options + " --format lvgl -o " + font).status, 0);
        EXPECT_NE(Slurp(font).find(".kern_dsc = NULL,"), std::string::npos) << options;
    }
}

// An Adafruit GFX font read back as the library's gfxfont.h describes it, compiled against
// those declarations alone: the first line of the texts, spelled in the font's bytes, gives
// each glyph's box of lit dots as its cell has them, standing on the cell's foot at the pen.
// Grey levels are refused; more glyphs than a byte names are several fonts, whose lines are
// runs of one font each.
TEST(GeneratedCodeTest, GfxFontsReadBackAsTheirCells) {
    const std::string gfx = std::string(DRELVO_SOURCE_FOLDER) + "/tests/cli/gfx";
    const TempFolder folder;
    const std::string input = (folder.path() / "menu.txt").string();
    std::ofstream(input) << "温度 25℃\n湿度 52\n";
    const std::string font = (folder.path() / "font.h").string();
    const Result made = RunProgram("--input " + input +
                                   " --unique --strings --format gfx --name test_font -o " + font);
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string cells = (folder.path() / "cells.bin").string();
    ASSERT_EQ(
        RunProgram("--input " + input + " --unique --format bin --scan dias -o " + cells).status,
        0);
    const std::string program = (folder.path() / "print-glyphs").string();
    const std::string source = (folder.path() / "font.c").string();
    fs::copy_file(font, source);
    const Result compiled = RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -I " + gfx +
                                       " -include gfxfont.h -o " + program + " " + source + " " +
                                       gfx + "/print_glyphs.c");
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    // On an Arduino's AVR, as Adafruit GFX keeps its fonts, in flash.
    const Result avr =
        RunCommand("avr-gcc -mmcu=atmega328p -Os -Wall -Wextra -Werror -I " + gfx +
                   " -include avr/pgmspace.h -include gfxfont.h -c -o " + program + ".o " + source);
    EXPECT_EQ(avr.status, 0) << avr.err;
    const Result sections = RunCommand("avr-objdump -h " + program + ".o");
    EXPECT_NE(sections.out.find(".progmem.data"), std::string::npos) << sections.out;
    const Result printed = RunCommand(program);
    ASSERT_EQ(printed.status, 0) << printed.err;
    std::istringstream lines(printed.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "line 16");
    const std::string bytes = Slurp(cells);
    // 温 度 space 2 5 ℃: the first six glyphs, in order.
    for (std::size_t cell = 0; cell < 6; ++cell) {
        const CellBox box = BoxOfCell(bytes, cell, 1);
        ASSERT_TRUE(std::getline(lines, line));
        char expected[64];
        std::snprintf(expected, sizeof expected, "0x%02zx 16 %d %d %d %d", 0x20 + cell, box.Width(),
                      box.Height(), box.Width() > 0 ? box.left : 0,
                      box.Width() > 0 ? box.top - 16 : 0);
        EXPECT_EQ(line, expected);
        for (const std::string& row : box.rows) {
            ASSERT_TRUE(std::getline(lines, line));
            EXPECT_EQ(line, row);
        }
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;
    EXPECT_NE(Slurp(font).find("const char test_font_str_1[] = \"\\046\\041\\042\\044\\043\";"),
              std::string::npos);

    const Result grey = RunProgram("--input " + input + " --bpp 4 --format gfx");
    EXPECT_EQ(grey.status, 2);
    EXPECT_EQ(grey.err,
              "drelvo-cli: an Adafruit GFX font is black and white: --format gfx takes "
              "--bpp 1 (see drelvo-cli --help)\n");
    // GB2312's first 300 ideographs, in GBK, on two lines: two fonts, of 224 glyphs and 76, and
    // the second line in runs of both.
    std::string many;
    for (int n = 0; n < 300; ++n) {
        if (n == 150) many += '\n';
        many += static_cast<char>(0xB0 + n / 94);
        many += static_cast<char>(0xA1 + n % 94);
    }
    const std::string big = (folder.path() / "big.txt").string();
    std::ofstream(big) << many;
    const std::string fonts = (folder.path() / "fonts.c").string();
    const std::string bigOptions = "--input " + big + " --input-encoding gbk --unique ";
    const Result split =
        RunProgram(bigOptions + "--strings --format gfx --name test_font -o " + fonts);
    ASSERT_EQ(split.status, 0) << split.err;
    const std::string bigCells = (folder.path() / "big.bin").string();
    ASSERT_EQ(RunProgram(bigOptions + "--format bin --scan dias -o " + bigCells).status, 0);
    const std::string runs = (folder.path() / "print-runs").string();
    const Result built =
        RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -I " + gfx +
                   " -include gfxfont.h -o " + runs + " " + fonts + " " + gfx + "/print_runs.c");
    ASSERT_EQ(built.status, 0) << built.err;
    const Result drawn = RunCommand(runs);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    std::istringstream runLines(drawn.out);
    const std::string cellBytes = Slurp(bigCells);
    // The second line: glyphs 150 to 223 in the first font, 224 to 299 in the second.
    for (std::size_t glyph = 150; glyph < 300; ++glyph) {
        if (glyph == 150 || glyph == 224) {
            ASSERT_TRUE(std::getline(runLines, line));
            EXPECT_EQ(line, glyph == 150 ? "font 0" : "font 1");
        }
        const CellBox box = BoxOfCell(cellBytes, glyph, 1);
        ASSERT_TRUE(std::getline(runLines, line));
        char expected[64];
        std::snprintf(expected, sizeof expected, "0x%02zx 16 %d %d %d %d",
                      0x20 + glyph - (glyph < 224 ? 0 : 224), box.Width(), box.Height(),
                      box.Width() > 0 ? box.left : 0, box.Width() > 0 ? box.top - 16 : 0);
        EXPECT_EQ(line, expected) << glyph;
        for (const std::string& row : box.rows) {
            ASSERT_TRUE(std::getline(runLines, line));
            EXPECT_EQ(line, row);
        }
    }
    EXPECT_FALSE(std::getline(runLines, line)) << line;
    EXPECT_NE(Slurp(fonts).find("static inline void test_font_print(Adafruit_GFX &display"),
              std::string::npos);
}

/// The rows of a whole 16x16 cell whose lit dots have `box`.
std::vector<std::string> CellRows(const CellBox& box) {
    std::vector<std::string> rows(16, std::string(16, '0'));
    for (std::size_t row = 0; row < box.rows.size(); ++row) {
        rows[static_cast<std::size_t>(box.top) + row].replace(static_cast<std::size_t>(box.left),
                                                              box.rows[row].size(), box.rows[row]);
    }
    return rows;
}

// A u8g2 font read back by a reader written from u8g2's font decoder: every character found,
// the ASCII ones in the list of codes to 0xFF, 300 ideographs through the table of runs past
// it; each glyph's box and dots those of its cell (ink), or the whole cell (height and cell,
// which for HZK16 are the cell); a character it lacks not found. The font compiles warning-free
// only after u8g2's header, and on an AVR lands in flash; a glyph past 255 bytes is refused.
TEST(GeneratedCodeTest, U8g2FontsReadBackAsTheirCells) {
    const std::string u8g2 = std::string(DRELVO_SOURCE_FOLDER) + "/tests/cli/u8g2";
    const TempFolder folder;
    std::string text = "Ag 25(j)\n";
    for (int n = 0; n < 300; ++n) {
        text += static_cast<char>(0xB0 + n / 94);
        text += static_cast<char>(0xA1 + n % 94);
    }
    const std::string input = (folder.path() / "menu.txt").string();
    std::ofstream(input) << text;
    const std::string common = "--input " + input + " --input-encoding gbk --unique ";
    const std::string cells = (folder.path() / "cells.bin").string();
    ASSERT_EQ(RunProgram(common + "--format bin --scan dias -o " + cells).status, 0);
    const std::string cellBytes = Slurp(cells);
    // The characters' code points in the table's order, and one the font lacks.
    std::vector<unsigned> codePoints;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') continue;
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            if (std::ranges::find(codePoints, unsigned(text[at])) == codePoints.end()) {
                codePoints.push_back(static_cast<unsigned char>(text[at]));
            }
            continue;
        }
        codePoints.push_back(static_cast<unsigned>(*CodePointOfGbk(text.substr(at, 2))));
        ++at;
    }
    ASSERT_EQ(codePoints.size(), 308U);
    for (const std::string box : {"ink", "height", "cell"}) {
        SCOPED_TRACE(box);
        const std::string font = (folder.path() / "font.h").string();
        const Result made =
            RunProgram(common + "--format u8g2 --box " + box + " --name test_font -o " + font);
        ASSERT_EQ(made.status, 0) << made.err;
        const std::string program = (folder.path() / "print-glyphs").string();
        const Result compiled =
            RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -I " + folder.path().string() +
                       " -o " + program + " " + u8g2 + "/print_glyphs.c");
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        std::string hexArguments;
        for (const unsigned codePoint : codePoints) {
            char hex[16];
            std::snprintf(hex, sizeof hex, " %x", codePoint);
            hexArguments += hex;
        }
        const Result printed = RunCommand(program + hexArguments + " 4e00 ff");
        ASSERT_EQ(printed.status, 0) << printed.err;
        std::istringstream lines(printed.out);
        std::string line;
        for (std::size_t cell = 0; cell < codePoints.size(); ++cell) {
            const CellBox cellBox = BoxOfCell(cellBytes, cell, 1);
            ASSERT_TRUE(std::getline(lines, line));
            char expected[64];
            std::vector<std::string> rows = cellBox.rows;
            if (box == "ink") {
                std::snprintf(expected, sizeof expected, "U+%04X 16 %d %d %d %d", codePoints[cell],
                              cellBox.Width(), cellBox.Height(),
                              cellBox.Width() > 0 ? cellBox.left : 0,
                              cellBox.Width() > 0 ? 16 - cellBox.top - cellBox.Height() : 0);
            } else {
                std::snprintf(expected, sizeof expected, "U+%04X 16 16 16 0 0", codePoints[cell]);
                rows = CellRows(cellBox);
            }
            ASSERT_EQ(line, expected) << cell;
            for (const std::string& row : rows) {
                ASSERT_TRUE(std::getline(lines, line));
                EXPECT_EQ(line, row) << expected;
            }
        }
        std::getline(lines, line);
        EXPECT_EQ(line, "U+4E00 missing");
        std::getline(lines, line);
        EXPECT_EQ(line, "U+00FF missing");
        EXPECT_FALSE(std::getline(lines, line)) << line;
    }

    // Without u8g2's header it says what is missing; after it, on an AVR, it is in flash.
    const std::string font = (folder.path() / "font.c").string();
    ASSERT_EQ(RunProgram(common + "--format u8g2 --name test_font -o " + font).status, 0);
    const Result alone = RunCommand("cc -std=c99 -include stdint.h -c -o /dev/null " + font);
    EXPECT_NE(alone.status, 0);
    EXPECT_NE(alone.err.find("include U8g2lib.h (or u8g2.h in C) before test_font"),
              std::string::npos)
        << alone.err;
    const std::string object = (folder.path() / "font.o").string();
    const Result avr = RunCommand(
        "avr-gcc -mmcu=atmega328p -Os -Wall -Wextra -Werror -include stdint.h "
        "'-DU8G2_FONT_SECTION(name)=__attribute__((section(\".progmem.data.\" name)))' -c -o " +
        object + " " + font);
    EXPECT_EQ(avr.status, 0) << avr.err;
    EXPECT_NE(RunCommand("avr-objdump -h " + object).out.find(".progmem.data.test_font"),
              std::string::npos);

    // A 64-dot checkerboard: over two thousand runs of one dot, past a glyph's 255 bytes.
    std::string checkers =
        "STARTFONT 2.1\nFONT -drelvo-checkers-medium-r-normal--64-640-75-75-c-640-iso10646-1\n"
        "SIZE 64 75 75\nFONTBOUNDINGBOX 64 64 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 64\n"
        "FONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\nSTARTCHAR X\nENCODING 88\nSWIDTH 1000 0\n"
        "DWIDTH 64 0\nBBX 64 64 0 0\nBITMAP\n";
    for (int row = 0; row < 64; ++row) {
        checkers += row % 2 == 0 ? "AAAAAAAAAAAAAAAA\n" : "5555555555555555\n";
    }
    checkers += "ENDCHAR\nENDFONT\n";
    const std::string bdf = (folder.path() / "checkers.bdf").string();
    std::ofstream(bdf) << checkers;
    const Result large =
        RunProgram("--font " + bdf + " --size 64 --all X --format u8g2 -o " + font + ".big");
    EXPECT_EQ(large.status, 1);
    EXPECT_TRUE(large.err.starts_with("drelvo-cli: the glyph of X (U+0058) takes ")) << large.err;
    EXPECT_NE(large.err.find("bytes in u8g2's code, past the 255 a glyph may (a smaller --size)"),
              std::string::npos)
        << large.err;
    EXPECT_FALSE(fs::exists(font + ".big"));
}

// A TFT_eSPI smooth font read back as TFT_eSPI's loadFont reads it: each character found by
// its code point, its box the covered dots of its cell with their 8-bit alpha, standing where
// the pen and baseline put them (HZK16: on the cell's foot, at the pen); the same font as a C
// array for flash compiles on the PC and on an AVR; a code point past 16 bits is refused.
TEST(GeneratedCodeTest, VlwFontsReadBackAsTheirCells) {
    const std::string vlw = std::string(DRELVO_SOURCE_FOLDER) + "/tests/cli/vlw";
    const std::string text = "温度设置A%";
    for (const std::string& fontOptions :
         {std::string(),
          std::string("--font /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc "
                      "--face 2")}) {
        SCOPED_TRACE(fontOptions);
        const TempFolder folder;
        const std::string input = (folder.path() / "menu.txt").string();
        std::ofstream(input) << text;
        const std::string common = fontOptions + " --input " + input + " --unique --bpp 8 ";
        const std::string font = (folder.path() / "menu.vlw").string();
        const std::string cells = (folder.path() / "cells.bin").string();
        ASSERT_EQ(RunProgram(common + "--format vlw --name menu -o " + font).status, 0);
        ASSERT_EQ(RunProgram(common + "--format bin --bytes rows -o " + cells).status, 0);
        const std::string program = (folder.path() / "print-glyphs").string();
        const Result compiled = RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -o " +
                                           program + " " + vlw + "/print_glyphs.c");
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        // 温 度 设 置 A %, by code point: % A 度 温 设 置.
        const std::vector<std::pair<const char*, std::size_t>> order = {
            {"25", 5}, {"41", 4}, {"5ea6", 1}, {"6e29", 0}, {"8bbe", 2}, {"7f6e", 3}};
        std::string arguments;
        for (const auto& [hex, cell] : order) arguments += std::string(" ") + hex;
        const Result printed = RunCommand(program + " " + font + arguments + " 4e00");
        ASSERT_EQ(printed.status, 0) << printed.err;
        std::istringstream lines(printed.out);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line.substr(0, 29), "glyphs 6 version 11 size 16 a");
        const std::string bytes = Slurp(cells);
        for (const auto& [hex, cell] : order) {
            const CellBox box = BoxOfCell(bytes, cell, 8);
            const PrintedGlyph glyph = ReadGlyphLike(lines, box);
            if (fontOptions.empty()) {
                EXPECT_EQ(glyph.advance, 16) << glyph.name;
                EXPECT_EQ(glyph.x, box.left) << glyph.name;
                EXPECT_EQ(glyph.y, 16 - box.top) << glyph.name;
            }
        }
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, "U+4E00 missing");

        const std::string array = (folder.path() / "menu_font.c").string();
        ASSERT_EQ(RunProgram(common + "--format vlw-c --name menu -o " + array).status, 0);
        for (const std::string compiler :
             {"cc -std=c99 -pedantic -DPROGMEM=",
              "avr-gcc -mmcu=atmega2560 -Os -include avr/pgmspace.h"}) {
            const Result built = RunCommand(
                compiler + " -Wall -Wextra -Werror -include stdint.h -c -o /dev/null " + array);
            EXPECT_EQ(built.status, 0) << compiler << ": " << built.err;
        }
        // The array holds the file's bytes.
        const std::string file = Slurp(font);
        char first[64];
        std::snprintf(first, sizeof first, "{\n    0x%02x, 0x%02x, 0x%02x, 0x%02x,",
                      static_cast<unsigned char>(file[0]), static_cast<unsigned char>(file[1]),
                      static_cast<unsigned char>(file[2]), static_cast<unsigned char>(file[3]));
        EXPECT_NE(Slurp(array).find(first), std::string::npos);
    }
    const Result emoji = RunProgram(
        "--font /usr/share/fonts/opentype/unifont/unifont_upper.otf --all 𝄞 --format vlw");
    EXPECT_EQ(emoji.status, 1);
    EXPECT_NE(emoji.err.find("16-bit code points: U+1D11E"), std::string::npos) << emoji.err;
}

/// The glyphs of an LVGL font's C source, in glyph id order from 1, each as LVGL draws it:
/// its advance in sixteenths of a dot and its dots' levels (at 4 bits a dot) by their place
/// right of the pen and down from the baseline.
struct LvglDrawnGlyph {
    int advance = 0;
    std::map<std::pair<int, int>, int> levels;
};
std::vector<LvglDrawnGlyph> LvglGlyphs(const std::string& source) {
    const auto between = [&](const std::string& from, const std::string& to) {
        const std::size_t start = source.find(from) + from.size();
        return source.substr(start, source.find(to, start) - start);
    };
    std::string bitmap = between("glyph_bitmap[] = {", "};");
    bitmap = std::regex_replace(bitmap, std::regex(R"(/\*[^*]*\*/)"), "");
    std::vector<int> bytes;
    const std::regex hex("0x([0-9a-fA-F]+)");
    for (std::sregex_iterator at(bitmap.begin(), bitmap.end(), hex), end; at != end; ++at) {
        bytes.push_back(std::stoi((*at)[1].str(), nullptr, 16));
    }
    const std::string descriptions = between("glyph_dsc[] = {", "};");
    const std::regex description(
        R"(\.bitmap_index = (\d+), \.adv_w = (\d+), \.box_w = (\d+), \.box_h = (\d+), \.ofs_x = (-?\d+), \.ofs_y = (-?\d+))");
    std::vector<LvglDrawnGlyph> glyphs;
    for (std::sregex_iterator at(descriptions.begin(), descriptions.end(), description), end;
         at != end; ++at) {
        const auto number = [&](int n) { return std::stoi((*at)[n].str()); };
        LvglDrawnGlyph glyph{number(2), {}};
        std::size_t bit = static_cast<std::size_t>(number(1)) * 8;
        for (int y = 0; y < number(4); ++y) {
            for (int x = 0; x < number(3); ++x, bit += 4) {
                const int level = bytes[bit / 8] >> (4 - bit % 8) & 0xF;
                if (level != 0) glyph.levels[{number(5) + x, -(number(6) + number(4)) + y}] = level;
            }
        }
        glyphs.push_back(std::move(glyph));
    }
    if (!glyphs.empty()) glyphs.erase(glyphs.begin());  // id 0, which no character has
    return glyphs;
}

// Beside lv_font_conv, LVGL's own converter (installed by scripts/install-peers.sh), for the
// same font, size, characters, depth and hinting (FreeType's light auto-hinting): the same
// characters, and each glyph drawn with the same dots, within one level of 16, at the same
// place, g's descender below the cell of --size too; advances within half a dot, as drelvo
// keeps them in whole dots.
TEST(GeneratedCodeTest, LvglFontsMatchLvFontConv) {
    const std::string converter =
        std::string(DRELVO_SOURCE_FOLDER) + "/build/peer-tools/node_modules/.bin/lv_font_conv";
    if (!fs::exists(converter)) GTEST_SKIP() << "run scripts/install-peers.sh for lv_font_conv";
    const std::string font = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
    ASSERT_TRUE(fs::exists(font)) << "install the Debian package fonts-lxgw-wenkai";
    const TempFolder folder;
    const std::string theirs = (folder.path() / "theirs.c").string();
    const std::string ours = (folder.path() / "ours.c").string();
    // In code point order, as both number their glyphs: % 1 A g 度 温 置 设.
    const std::string text = "温度设置A1%g";
    const Result converted = RunCommand(converter + " --font " + font + " --symbols " + text +
                                        " --size 16 --bpp 4 --format lvgl --no-compress "
                                        "--no-prefilter -o " +
                                        theirs);
    ASSERT_EQ(converted.status, 0) << converted.out << converted.err;
    const Result made = RunProgram("--font " + font + " --size 16 --all " + text +
                                   " --bpp 4 --format lvgl -o " + ours);
    ASSERT_EQ(made.status, 0) << made.err;
    const std::vector<LvglDrawnGlyph> expected = LvglGlyphs(Slurp(theirs));
    const std::vector<LvglDrawnGlyph> got = LvglGlyphs(Slurp(ours));
    ASSERT_EQ(got.size(), 8u);
    ASSERT_EQ(expected.size(), got.size());
    const char* names[] = {"%", "1", "A", "g", "度", "温", "置", "设"};
    for (std::size_t n = 0; n < got.size(); ++n) {
        SCOPED_TRACE(names[n]);
        EXPECT_LE(std::abs(got[n].advance - expected[n].advance), 8);
        std::set<std::pair<int, int>> places;
        for (const auto& [place, level] : got[n].levels) places.insert(place);
        for (const auto& [place, level] : expected[n].levels) places.insert(place);
        int far = 0;
        for (const auto& place : places) {
            const auto ourLevel = got[n].levels.find(place);
            const auto theirLevel = expected[n].levels.find(place);
            const int a = ourLevel == got[n].levels.end() ? 0 : ourLevel->second;
            const int b = theirLevel == expected[n].levels.end() ? 0 : theirLevel->second;
            far += std::abs(a - b) > 1;
        }
        EXPECT_EQ(far, 0);
    }

    // lv_font_conv's own compression, read by the reader that reads drelvo's: the same levels
    // as its plain font, so the reader decodes LVGL's code as the converter writes it.
    const std::string compressed = (folder.path() / "test_font.c").string();
    const Result squeezed = RunCommand(converter + " --font " + font + " --symbols " + text +
                                       " --size 16 --bpp 4 --format lvgl -o " + compressed);
    ASSERT_EQ(squeezed.status, 0) << squeezed.out << squeezed.err;
    ASSERT_NE(Slurp(compressed).find(".bitmap_format = 1"), std::string::npos);
    const std::string lvgl = std::string(DRELVO_SOURCE_FOLDER) + "/tests/cli/lvgl";
    const std::string program = (folder.path() / "print-glyphs").string();
    const Result compiled =
        RunCommand("cc -std=c99 -DLV_LVGL_H_INCLUDE_SIMPLE -I " + lvgl + " -o " + program + " " +
                   compressed + " " + lvgl + "/print_glyphs.c");
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    const Result printed = RunCommand(program + " 25 31 41 67 5ea6 6e29 7f6e 8bbe");
    ASSERT_EQ(printed.status, 0) << printed.err;
    std::istringstream lines(printed.out);
    std::string line;
    std::getline(lines, line);
    for (std::size_t n = 0; n < expected.size(); ++n) {
        SCOPED_TRACE(names[n]);
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream header(line.substr(line.find(' ')));
        int advance = 0, width = 0, height = 0, x = 0, y = 0;
        header >> advance >> width >> height >> x >> y;
        std::map<std::pair<int, int>, int> levels;
        for (int row = 0; row < height; ++row) {
            ASSERT_TRUE(std::getline(lines, line));
            for (int column = 0; column < width; ++column) {
                const int level =
                    std::stoi(line.substr(static_cast<std::size_t>(column), 1), nullptr, 16);
                if (level != 0) levels[{x + column, -(y + height) + row}] = level;
            }
        }
        EXPECT_EQ(levels, expected[n].levels);
    }
}

// A picture as C (kept in flash on an AVR), as Adafruit GFX's drawBitmap bytes, as LVGL's image
// and as XBM compiles warning-free with the system's compiler and with avr-gcc, and a program
// that prints the array prints the bytes of --format bin; as DB lines it assembles with
// sdas8051 and links with C; ImageMagick reads the XBM back as the picture.
TEST(GeneratedCodeTest, PicturesCompileAndXbmReadsBack) {
    const TempFolder folder;
    // A 12x5 picture with a dot at each corner and a bar, in plain PBM.
    const std::string pbm = (folder.path() / "logo.pbm").string();
    std::ofstream(pbm) << "P1\n12 5\n100000000001\n001111111100\n000000000000\n"
                          "001111111100\n100000000001\n";
    const auto make = [&](const std::string& options, const std::string& file) {
        const std::string path = (folder.path() / file).string();
        const Result made = RunProgram("--picture " + pbm + " " + options + " -o " + path);
        EXPECT_EQ(made.status, 0) << made.err;
        return path;
    };
    const std::string c = make("--scan ssd1306", "logo.c");
    const std::string avr = make(
        "--scan ssd1306 --storage avr -H " + (folder.path() / "logo_avr.h").string(), "logo_avr.c");
    const std::string gfx = make("--format gfx", "logo_gfx.h");
    const std::string xbm = make("--format xbm", "logo.xbm");
    const std::string bin = make("--scan ssd1306 --format bin", "logo.bin");
    const std::string lvgl = make("--format lvgl --bpp 2", "logo_lvgl.c");

    const std::string program = (folder.path() / "print-logo").string();
    const std::string printer = (folder.path() / "print.c").string();
    std::ofstream(printer) << "#include <stdio.h>\n#include \"logo.c\"\n"
                              "int main(void) {\n"
                              "    for (unsigned n = 0; n < sizeof logo; ++n) putchar(logo[n]);\n"
                              "    return LOGO_WIDTH == 12 && LOGO_HEIGHT == 5 ? 0 : 1;\n}\n";
    const Result compiled =
        RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -o " + program + " " + printer);
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    const Result printed = RunCommand(program);
    EXPECT_EQ(printed.status, 0);
    EXPECT_EQ(printed.out, Slurp(bin));
    for (const std::string& source : {c, gfx}) {
        const Result built = RunCommand(
            "cc -std=c99 -Wall -Wextra -Werror -pedantic -include stdint.h "
            "-DPROGMEM= -x c -c -o /dev/null " +
            source);
        EXPECT_EQ(built.status, 0) << source << ": " << built.err;
    }
    // LVGL's image of alpha: its header as LVGL 9 reads it, its rows at two bits a dot.
    const std::string shower = (folder.path() / "show.c").string();
    std::ofstream(shower)
        << "#include <stdio.h>\n#include \"lvgl.h\"\n"
           "extern const lv_image_dsc_t logo;\n"
           "int main(void) {\n"
           "    printf(\"%x %x %u %u %u %u:\", logo.header.magic, logo.header.cf,\n"
           "           logo.header.w, logo.header.h, logo.header.stride,\n"
           "           logo.data_size);\n"
           "    for (unsigned n = 0; n < logo.data_size; ++n) printf(\" %02x\",\n"
           "                                                      logo.data[n]);\n"
           "    return 0;\n}\n";
    const std::string lvglLib = std::string(DRELVO_SOURCE_FOLDER) + "/tests/cli/lvgl";
    const Result shown = RunCommand(
        "cc -std=c99 -Wall -Wextra -Werror -pedantic "
        "-DLV_LVGL_H_INCLUDE_SIMPLE -I " +
        lvglLib + " -o " + program + " " + lvgl + " " + shower + " && " + program);
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Rows of three bytes (12 dots at two bits), the first dot in the top bits: the top row's
    // corners at full ink.
    EXPECT_EQ(shown.out.substr(0, 21), "19 c 12 5 3 15: c0 00");
    EXPECT_EQ(shown.out.substr(21, 3), " 03") << shown.out;

    // The DB lines of SDCC's assembler assemble and link with C that reads the picture.
    const std::string asmSource =
        make("--scan ssd1306 --format hex --assembler sdas8051", "logo.asm");
    std::ofstream(folder.path() / "main8051.c")
        << "extern __code unsigned char logo[24];\nvolatile unsigned char sink;\n"
           "void main(void) { sink = logo[11]; }\n";
    const Result assembled = RunCommand("cd " + folder.path().string() +
                                        " && sdas8051 -plosgff logo.asm && sdcc -mmcs51 --Werror "
                                        "-c main8051.c && sdcc -mmcs51 main8051.rel logo.rel -o "
                                        "logo.ihx");
    EXPECT_EQ(assembled.status, 0) << assembled.err << assembled.out;

    // An XBM is included where it is drawn, as u8g2's drawXBM takes it.
    const std::string drawer = (folder.path() / "draw.c").string();
    std::ofstream(drawer) << "#include \"logo.xbm\"\n"
                             "int main(void) { return logo_bits[0] + logo_width + logo_height; }\n";
    const Result drawn =
        RunCommand("cc -std=c99 -Wall -Wextra -Werror -pedantic -o " + program + " " + drawer);
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    for (const std::string& source : {avr, gfx}) {
        const Result built = RunCommand(
            "avr-gcc -mmcu=atmega328p -Os -std=c99 -Wall -Wextra -Werror -pedantic "
            "-include avr/pgmspace.h -x c -c -o /dev/null " +
            source);
        EXPECT_EQ(built.status, 0) << source << ": " << built.err;
    }

    if (RunCommand("command -v convert").status != 0) {
        GTEST_SKIP() << "install the Debian package imagemagick to read the XBM back";
    }
    // ImageMagick reads XBM's classic form, whose array is not const (firmware keeps it so).
    const Result read =
        RunCommand("sed 's/static const/static/' " + xbm + " | convert xbm:- -compress none pbm:-");
    ASSERT_EQ(read.status, 0) << read.err;
    // Both plain PBMs: the header's three words, then the dots, however they are spaced.
    const auto pbmOf = [](std::istream&& in) {
        std::string header, dots, word;
        for (int n = 0; n < 3 && in >> word; ++n) header += word + " ";
        while (in >> word) dots += word;
        return header + dots;
    };
    EXPECT_EQ(pbmOf(std::istringstream(read.out)), pbmOf(std::ifstream(pbm)));
}

/// The dots of a plain PBM (1 black) or a raw PGM (as ink, 0 to 1: 1 black), and its sides.
struct Dots {
    int width = 0, height = 0;
    std::vector<double> ink;
};
Dots DotsOfNetpbm(const std::string& file) {
    std::istringstream in(file);
    std::string magic;
    Dots dots;
    in >> magic >> dots.width >> dots.height;
    if (magic == "P1") {
        for (char c; in >> c;) dots.ink.push_back(c == '1' ? 1.0 : 0.0);
        return dots;
    }
    int most = 0;
    in >> most;
    in.get();
    for (char c; in.get(c);) dots.ink.push_back(1.0 - static_cast<unsigned char>(c) / 255.0);
    return dots;
}

/// The mean difference between `a` and `b` blurred over 7x7 dots: how far apart their tones
/// are, 0 to 1, where dithered dots stand for greys.
double ToneDifference(const Dots& a, const Dots& b) {
    const auto blurred = [](const Dots& dots) {
        std::vector<double> out;
        for (int y = 0; y < dots.height; ++y) {
            for (int x = 0; x < dots.width; ++x) {
                double sum = 0;
                int count = 0;
                for (int dy = -3; dy <= 3; ++dy) {
                    for (int dx = -3; dx <= 3; ++dx) {
                        if (x + dx < 0 || x + dx >= dots.width || y + dy < 0 ||
                            y + dy >= dots.height) {
                            continue;
                        }
                        sum += dots.ink[static_cast<std::size_t>((y + dy) * dots.width + x + dx)];
                        ++count;
                    }
                }
                out.push_back(sum / count);
            }
        }
        return out;
    };
    const std::vector<double> first = blurred(a);
    const std::vector<double> second = blurred(b);
    double sum = 0;
    for (std::size_t n = 0; n < first.size(); ++n) sum += std::abs(first[n] - second[n]);
    return sum / static_cast<double>(first.size());
}

// Beside ImageMagick's own ditherings (the yardstick: -dither FloydSteinberg onto black and
// white, and -ordered-dither o8x8), drelvo-cli's keep a picture's greys: blurred, its dots are
// no further from the grey than ImageMagick's (but for a hundredth), and within three hundredths
// of ImageMagick's own dots. The picture: ImageMagick's radial gradient, and a linear one.
TEST(GeneratedCodeTest, DitheringsKeepTheGreysAsImageMagicksDo) {
    if (RunCommand("command -v convert").status != 0) {
        GTEST_SKIP() << "install the Debian package imagemagick, the ditherings' yardstick";
    }
    const TempFolder folder;
    const std::string pgm = (folder.path() / "greys.pgm").string();
    ASSERT_EQ(RunCommand("convert -size 96x64 radial-gradient:white-black -size 96x32 "
                         "gradient:white-black -append -depth 8 pgm:" +
                         pgm)
                  .status,
              0);
    const std::string palette = (folder.path() / "black-and-white.png").string();
    ASSERT_EQ(RunCommand("convert xc:black xc:white +append " + palette).status, 0);
    const Dots grey = DotsOfNetpbm(Slurp(pgm));
    ASSERT_EQ(grey.ink.size(), 96u * 96u);
    const std::pair<std::string, std::string> ditherings[] = {
        {"floyd-steinberg", "-dither FloydSteinberg -remap " + palette},
        {"ordered", "-ordered-dither o8x8"},
    };
    for (const auto& [ours, theirs] : ditherings) {
        SCOPED_TRACE(ours);
        const std::string bin = (folder.path() / (ours + ".bin")).string();
        ASSERT_EQ(RunProgram("--picture " + pgm + " --dither " + ours +
                             " --scan st7920 --format bin -o " + bin)
                      .status,
                  0);
        const std::string bytes = Slurp(bin);
        Dots drelvo{96, 96, {}};
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                const auto byte =
                    static_cast<unsigned char>(bytes[static_cast<std::size_t>(y * 12 + x / 8)]);
                drelvo.ink.push_back(byte >> (7 - x % 8) & 1);
            }
        }
        const Result magick = RunCommand("convert " + pgm + " " + theirs + " -compress none pbm:-");
        ASSERT_EQ(magick.status, 0) << magick.err;
        const Dots imageMagick = DotsOfNetpbm(magick.out);
        ASSERT_EQ(imageMagick.ink.size(), grey.ink.size());
        const double oursFromGrey = ToneDifference(drelvo, grey);
        const double theirsFromGrey = ToneDifference(imageMagick, grey);
        EXPECT_LE(oursFromGrey, theirsFromGrey + 0.01);
        EXPECT_LT(ToneDifference(drelvo, imageMagick), 0.03);
        std::printf("%s: drelvo-cli %.4f from the grey, ImageMagick %.4f, apart %.4f\n",
                    ours.c_str(), oursFromGrey, theirsFromGrey,
                    ToneDifference(drelvo, imageMagick));
    }
}

}  // namespace
}  // namespace drelvo::cli
