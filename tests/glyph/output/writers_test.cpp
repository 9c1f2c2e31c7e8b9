/*
 * Pins down the exact output of the writers that turn glyph bytes into C, assembler, raw bytes or
 * a drawing, looked up by name through FindWriter. The tests take two routes: Write hands a plain
 * byte list and a comment to a writer, while WriteTable hands over a GlyphTable with a TableStyle
 * and joins the pieces that come back. Most table tests start from SmallTable and SmallStyle and
 * change only the fields they are about, so an edit to either helper shifts many expected strings.
 * The byte-list form breaks its rows with CR LF, the table form with LF alone. Characters in
 * expected text are UTF-8 literals, and GBK ones are spelled as escapes, so the source has to stay
 * saved as UTF-8.
 */
#include "glyph/output/writers.h"

#include <gtest/gtest.h>

#include "glyph/output/c_declarations.h"
#include "tests/support/glyph_fixtures.h"

namespace drelvo {
namespace {

using testing::CountingBytes;

// One character as its two GBK bytes, which are not valid UTF-8, so a writer that re-encoded its
// comment would change them.
const std::string kHan = "\xba\xba";

// The name must be one the table has, because the pointer found is dereferenced without a check.
std::string Write(std::string_view writer, std::string_view comment,
                  const std::vector<std::uint8_t>& bytes) {
    return FindWriter(writer)->write(comment, bytes);
}

TEST(WriterTest, CArrayOfTheCountingGlyph) {
    const std::string text = Write("c", kHan, CountingBytes());
    EXPECT_EQ(text,
              "/*\xba\xba*/unsigned char X[32]={"
              "\r\n0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,"
              "\r\n0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f,"
              "\r\n0x10,0x11,0x12,0x13,0x14,0x15,0x16,0x17,"
              "\r\n0x18,0x19,0x1a,0x1b,0x1c,0x1d,0x1e,0x1f};");
    // Without the comment the text is 194 characters: 25 for the opening up to the brace, 4 rows
    // of 2 + 8 * 5 = 42, less the comma the last value lacks, plus the closing 2. The two comment
    // bytes make 196.
    EXPECT_EQ(text.size(), 196u);
}

TEST(WriterTest, DbLinesOfTheCountingGlyph) {
    const std::string text = Write("hex", kHan, CountingBytes());
    EXPECT_EQ(text,
              "/*\xba\xba*/\n"
              "\r\nDB\t000,001,002,003,004,005,006,007,"
              "\r\nDB\t008,009,00a,00b,00c,00d,00e,00f,"
              "\r\nDB\t010,011,012,013,014,015,016,017,"
              "\r\nDB\t018,019,01a,01b,01c,01d,01e,01f,");
    // Here 5 characters of heading and 4 rows of 2 + 3 + 8 * 4 = 37 give 153, plus the two comment
    // bytes. Unlike the C array, the last value keeps its comma.
    EXPECT_EQ(text.size(), 155u);
}

TEST(WriterTest, TheArrayHasTheRealByteCount) {
    EXPECT_EQ(Write("c", "", std::vector<std::uint8_t>(24, 0xFF)),
              "/**/unsigned char X[24]={"
              "\r\n0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff,"
              "\r\n0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff,"
              "\r\n0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff};");
    // Two bytes make one short row: nothing is padded to eight values, and the array size follows
    // the list.
    EXPECT_EQ(Write("c", "", {0x01, 0x02}), "/**/unsigned char X[2]={\r\n0x01,0x02};");
    EXPECT_EQ(Write("hex", "", {0x01, 0x02}), "/**/\n\r\nDB\t001,002,");
}

// One byte value with the literal expected from each writer; the assembler form has a fixed 0 in
// front of its two digits.
struct ByteCase {
    std::uint8_t byte;
    const char* c;
    const char* hex;
};

class ByteDigitsTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(ByteDigitsTest, AlwaysTwoLowerCaseDigits) {
    std::vector<std::uint8_t> bytes(32);
    bytes[0] = GetParam().byte;
    // With an empty comment the first literal starts at 27: 25 characters of opening and the CR
    // LF. In the assembler text below it starts at 10: 5 of heading, 2 of CR LF and 3 for DB and
    // the tab.
    EXPECT_EQ(Write("c", "", bytes).substr(27, 4), GetParam().c);
    EXPECT_EQ(Write("hex", "", bytes).substr(10, 3), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ByteDigitsTest,
    ::testing::Values(ByteCase{0x00, "0x00", "000"}, ByteCase{0x05, "0x05", "005"},
                      ByteCase{0x0A, "0x0a", "00a"}, ByteCase{0x10, "0x10", "010"},
                      ByteCase{0x7F, "0x7f", "07f"}, ByteCase{0x80, "0x80", "080"},
                      ByteCase{0xA5, "0xa5", "0a5"}, ByteCase{0xFF, "0xff", "0ff"}),
    [](const auto& info) { return std::string(info.param.hex); });

struct CommentCase {
    const char* name;
    std::string comment;
    const char* cHeader;
    const char* hexHeader;
};

class CommentTest : public ::testing::TestWithParam<CommentCase> {};

TEST_P(CommentTest, IsCopiedByteForByte) {
    const CommentCase& c = GetParam();
    const std::string cText = Write("c", c.comment, std::vector<std::uint8_t>(32));
    const std::string hexText = Write("hex", c.comment, std::vector<std::uint8_t>(32));
    // Cutting at the first CR leaves the heading alone. The assembler heading keeps its own LF,
    // because that comes before the first CR.
    EXPECT_EQ(cText.substr(0, cText.find('\r')), c.cHeader);
    EXPECT_EQ(hexText.substr(0, hexText.find('\r')), c.hexHeader);
    // 194 and 153 are the lengths of a 32-byte text with an empty comment, so this fails if a
    // single comment byte is dropped, doubled or escaped.
    EXPECT_EQ(cText.size(), c.comment.size() + 194);
    EXPECT_EQ(hexText.size(), c.comment.size() + 153);
}

INSTANTIATE_TEST_SUITE_P(
    Comments, CommentTest,
    ::testing::Values(CommentCase{"TwoCharacters", "\xba\xba\xd7\xd6",
                                  "/*\xba\xba\xd7\xd6*/unsigned char X[32]={",
                                  "/*\xba\xba\xd7\xd6*/\n"},
                      CommentCase{"Space", " ", "/* */unsigned char X[32]={", "/* */\n"},
                      CommentCase{"Empty", "", "/**/unsigned char X[32]={", "/**/\n"},
                      CommentCase{"CommentEndIsNotEscaped", "a*/b", "/*a*/b*/unsigned char X[32]={",
                                  "/*a*/b*/\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriterTest, TableNamesAreUnique) {
    // Comparing addresses is what proves uniqueness: of two entries sharing a name, a lookup can
    // return only one, so the check fails for the other. It also needs both functions to refer to
    // the same stored table.
    for (const Writer& writer : Writers()) EXPECT_EQ(FindWriter(writer.name), &writer);
    EXPECT_EQ(FindWriter("asm"), nullptr);
}

}  // namespace
}  // namespace drelvo

namespace drelvo {
namespace {

/// A table of two 8x2 glyphs in the dias layout (rows as stored): 温 with its top row lit,
/// and A with one dot.
/// The whole text of a table as `writer` gives it.
std::string WriteTable(std::string_view writer, const GlyphTable& table, const TableStyle& style) {
    std::string text;
    // Each piece is copied into the text at once, so a writer may reuse its buffer after the
    // callback returns.
    FindWriter(writer)->writeTable(table, style, [&](std::string_view piece) { text += piece; });
    return text;
}

// Bytes lie glyph after glyph, two each: a row of 8 dots is one byte and the cell has two rows.
// Glyph 1 is therefore 0x00, 0x81, with the first and last dots of its lower row lit. A glyph's
// first number is its index in characters, and the flag beside its code tells a Unicode code point
// (true) from a GBK code (false).
GlyphTable SmallTable() {
    GlyphTable table;
    table.cell = {8, 2};
    table.layout = FindLayout("dias");
    table.characters = TextCharacters("温A", TextEncoding::Utf8);
    table.glyphs.push_back({0, {0xCEC2, false}});
    table.glyphs.push_back({1, {0x41, false}});
    table.bytes = {0xFF, 0x00, 0x00, 0x81};
    return table;
}

TableStyle SmallStyle() {
    TableStyle style;
    style.name = "menu";
    // The path holds a comment end on purpose: the C header must break it up with a space, while
    // the assembler header, made of line comments, keeps it as it is.
    style.font = "fonts/HZK*/x";
    return style;
}

// Both codes fit 16 bits, so the index is of unsigned short and pads to four digits (0x0041),
// while the comment above a glyph shows the code unpadded (0x41).
TEST(TableWriterTest, CTableWithHeaderRowsAndCodes) {
    EXPECT_EQ(WriteTable("c", SmallTable(), SmallStyle()),
              "/* Font subset made by drelvo-cli\n"
              " * font:   fonts/HZK* /x\n"
              " * size:   8x2 dots, 2 bytes a glyph\n"
              " * layout: dias, rows of bytes, leftmost dot in bit 7, as HZK stores them (Dias "
              "box)\n"
              " * count:  2 glyphs\n"
              " * codes:  code page 936 (GBK)\n"
              " */\n"
              "const unsigned char menu[2][2] = {\n"
              "    /* 0: 温 0xcec2 */\n"
              "    {0xff, 0x00},\n"
              "    /* 1: A 0x41 */\n"
              "    {0x00, 0x81}\n"
              "};\n"
              "\n"
              "/* The code of each glyph of menu, in the same order */\n"
              "const unsigned short menu_codes[2] = {\n"
              "    0xcec2, 0x0041\n"
              "};\n");
}

// A code point past U+FFFF needs a wider index; the header says which codes are which, and in
// GBK a character shows by its code alone.
TEST(TableWriterTest, CodePointsWidenTheIndexAndAreNamedInTheHeader) {
    GlyphTable table = SmallTable();
    table.characters = TextCharacters("温😀", TextEncoding::Utf8);
    // The flag turns this glyph's code into a code point, so the header has to count it apart from
    // the GBK codes.
    table.glyphs[1].code = {0x1F600, true};
    TableStyle style = SmallStyle();
    style.encoding = TextEncoding::Gbk;
    const std::string c = WriteTable("c", table, style);
    EXPECT_NE(c.find(" * codes:  code page 936 (GBK); Unicode code points for the 1 character it "
                     "lacks\n"),
              std::string::npos)
        << c;
    EXPECT_NE(c.find("    /* 1: U+1F600 */\n"), std::string::npos) << c;
    // One code past 0xFFFF widens the whole index, so 0xcec2 is padded to six digits as well.
    EXPECT_NE(c.find("const unsigned long menu_codes[2] = {\n    0x00cec2, 0x01f600\n};"),
              std::string::npos)
        << c;

    // With Unicode chosen for the index, both glyphs need code points. The style is the default
    // one again, so the emoji itself can show in the comment. U+6E29 would fit one word, but it
    // becomes 00000h, 06E29h because its neighbour needs two: 0x1F600 splits into 00001h and
    // 0F600h, high word first.
    table.codes = IndexCodes::Unicode;
    table.glyphs[0].code = {0x6E29, true};
    const std::string db = WriteTable("hex", table, SmallStyle());
    EXPECT_NE(db.find("; codes:  Unicode code points\n"), std::string::npos) << db;
    EXPECT_NE(db.find("menu_1:\t; 😀 U+1F600\n"), std::string::npos) << db;
    // Classic assemblers have no wider word than DW: a code point past U+FFFF takes two.
    EXPECT_NE(db.find("menu_codes:\n\tDW\t00000h\n\tDW\t06E29h\n\tDW\t00001h\n\tDW\t0F600h\n"),
              std::string::npos)
        << db;
}

// Hex literals here carry a leading 0 (0FFh, 0CEC2h), because an assembler of this style reads a
// word that starts with a letter as a symbol.
TEST(TableWriterTest, DbTableHasALabelledBlockPerGlyphAndTheIndex) {
    EXPECT_EQ(WriteTable("hex", SmallTable(), SmallStyle()),
              "; Font subset made by drelvo-cli\n"
              "; font:   fonts/HZK*/x\n"
              "; size:   8x2 dots, 2 bytes a glyph\n"
              "; layout: dias, rows of bytes, leftmost dot in bit 7, as HZK stores them (Dias "
              "box)\n"
              "; count:  2 glyphs\n"
              "; codes:  code page 936 (GBK)\n"
              "\n"
              "menu_COUNT\tEQU\t2\n"
              "menu_BYTES\tEQU\t2\n"
              "\n"
              "menu:\n"
              "menu_0:\t; 温 0xcec2\n"
              "\tDB\t0FFh,000h\n"
              "menu_1:\t; A 0x41\n"
              "\tDB\t000h,081h\n"
              "\n"
              "; The code of each glyph of menu, in the same order; high byte first\n"
              "menu_codes:\n"
              "\tDW\t0CEC2h\n"
              "\tDW\t00041h\n");
}

TEST(TableWriterTest, DbTableForSdas) {
    TableStyle style = SmallStyle();
    style.assembler = AssemblerSyntax::Sdas;
    const std::string db = WriteTable("hex", SmallTable(), style);
    // The double colon makes a label global in sdas, and the second label with an underscore is
    // the name SDCC gives the C symbol. The search text runs from the header to the first data
    // line, so nothing may slip in between.
    EXPECT_NE(db.find("; codes:  code page 936 (GBK)\n"
                      "\t.module\tmenu\n"
                      "\t.area\tCONST\t(CODE)\n"
                      "\n"
                      "menu_COUNT = 2\n"
                      "menu_BYTES = 2\n"
                      "\n"
                      "menu::\n"
                      "_menu::\n"
                      "menu_0:\t; 温 0xcec2\n"
                      "\t.db\t0xff,0x00\n"),
              std::string::npos)
        << db;
    EXPECT_NE(db.find("menu_codes::\n_menu_codes::\n\t.dw\t0xcec2,0x0041\n"), std::string::npos)
        << db;
}

/// SmallTable with its characters spelling two lines, 温A温 and A*/A, where * and / have no
/// glyph, and a line of only a character without a glyph.
GlyphTable TableWithStrings(std::size_t glyphs = 2) {
    GlyphTable table = SmallTable();
    table.characters = TextCharacters("温A*/", TextEncoding::Utf8);
    // Extra glyphs are copies of the last one, and the bytes grow in step at two a glyph, so the
    // table stays consistent for any count from 1 up.
    table.glyphs.resize(glyphs, table.glyphs.back());
    table.bytes.resize(glyphs * 2);
    table.strings = {{"menu.txt:1", {0, 1, 0}, {}},
                     {"menu.txt:2", {1, 1}, {{1, 2}, {1, 3}}},
                     {"menu.txt:3", {}, {{0, 2}}}};
    return table;
}

TEST(TableWriterTest, StringsAreArraysOfGlyphIndicesUnderTheirLine) {
    const std::string c = WriteTable("c", TableWithStrings(), SmallStyle());
    EXPECT_NE(c.find("/* menu.txt:1: 温A温 */\n"
                     "const unsigned char menu_str_0[3] = {\n    0, 1, 0\n};\n"
                     "/* menu.txt:2: A* /A */\n"
                     "const unsigned char menu_str_1[2] = {\n    1, 1\n};\n"
                     "/* menu.txt:3: * */\n"
                     "const unsigned char menu_str_2[1] = {0}; /* no glyph: its length is 0 */\n"),
              std::string::npos)
        << c;
    const std::string db = WriteTable("hex", TableWithStrings(), SmallStyle());
    EXPECT_NE(db.find("; menu.txt:1: 温A温\n"
                      "menu_str_0_LENGTH\tEQU\t3\n"
                      "menu_str_0:\n"
                      "\tDB\t000h,001h,000h\n"),
              std::string::npos)
        << db;
    // An assembler label needs no data after it, so the empty string has no dummy byte here.
    EXPECT_NE(db.find("; menu.txt:3: *\nmenu_str_2_LENGTH\tEQU\t0\nmenu_str_2:\n"),
              std::string::npos)
        << db;
    EXPECT_NE(CHeader(TableWithStrings(), SmallStyle())
                  .find("#define MENU_STRINGS 3\n"
                        "#define MENU_STR_0_LENGTH 3\n"
                        "extern const unsigned char menu_str_0[MENU_STR_0_LENGTH];\n"
                        "#define MENU_STR_1_LENGTH 2\n"
                        "extern const unsigned char menu_str_1[MENU_STR_1_LENGTH];\n"
                        "#define MENU_STR_2_LENGTH 0\n"
                        "extern const unsigned char menu_str_2[1];\n"),
              std::string::npos)
        << CHeader(TableWithStrings(), SmallStyle());

    // Past 256 glyphs an index needs two bytes.
    const GlyphTable large = TableWithStrings(257);
    // The element type follows the number of glyphs in the table, not the values in the string:
    // this one holds only 0 and 1, yet it widens because the highest index is now 256.
    EXPECT_NE(WriteTable("c", large, SmallStyle()).find("const unsigned short menu_str_0[3]"),
              std::string::npos);
    EXPECT_NE(WriteTable("hex", large, SmallStyle())
                  .find("menu_str_0:\n\tDW\t00000h\n\tDW\t00001h\n\tDW\t00000h\n"),
              std::string::npos);
}

// Each glyph's width goes beside the table, and the previews draw only that much of the cell.
TEST(TableWriterTest, ProportionalTablesRecordEachWidth) {
    GlyphTable table = SmallTable();
    table.widths = GlyphWidths::Proportional;
    table.glyphs[0].width = 8;
    table.glyphs[1].width = 3;
    TableStyle style = SmallStyle();
    style.preview = true;
    const std::string c = WriteTable("c", table, style);
    // The lower row 0x81 would draw as #......# over the full cell; at width 3 only #.. is left,
    // and the lit last dot falls outside the drawing.
    EXPECT_NE(c.find("    /* 1: A 0x41 */\n    /* ... */\n    /* #.. */\n"), std::string::npos)
        << c;
    EXPECT_NE(c.find("const unsigned char menu_widths[2] = {\n    8, 3\n};\n"), std::string::npos)
        << c;
    EXPECT_NE(CHeader(table, style).find("extern const unsigned char menu_widths[MENU_COUNT];\n"),
              std::string::npos);
    const std::string db = WriteTable("hex", table, style);
    EXPECT_NE(db.find("menu_widths:\n\tDB\t008h,003h\n"), std::string::npos) << db;
    // A table left at its default widths must not mention them at all.
    EXPECT_EQ(WriteTable("c", SmallTable(), style).find("widths"), std::string::npos);
}

TEST(TableWriterTest, PreviewIsDrawnFromTheBytesThroughTheLayout) {
    TableStyle style = SmallStyle();
    style.preview = true;
    style.storage = "__code";
    style.encoding = TextEncoding::Gbk;
    const std::string c = WriteTable("c", SmallTable(), style);
    EXPECT_NE(c.find("    /* 0: \xce\xc2 0xcec2 */\n"
                     "    /* ######## */\n"
                     "    /* ........ */\n"
                     "    {0xff, 0x00},\n"),
              std::string::npos)
        << c;
    // The storage word replaces const instead of joining it, for the glyph array and the index
    // alike.
    EXPECT_NE(c.find("__code unsigned char menu[2][2] = {"), std::string::npos);
    EXPECT_NE(c.find("__code unsigned short menu_codes[2] = {"), std::string::npos);

    GlyphTable pages = SmallTable();
    // The same bytes read as KS0108 columns: 0x81 lights rows 0 and 7 of the second column,
    // and the cell has only rows 0 and 1.
    pages.layout = FindLayout("ks0108");
    // The cell would take eight column bytes in this layout but each glyph has two, so the columns
    // after the second are drawn blank.
    const std::string db = WriteTable("hex", pages, style);
    EXPECT_NE(db.find("menu_1:\t; A 0x41\n"
                      "; .#......\n"
                      "; ........\n"),
              std::string::npos)
        << db;
}

// A table of grey levels draws them: a ramp in comments, shades on the terminal, read back
// from the bytes as the one-bit drawings are.
TEST(TableWriterTest, GreyLevelsAreDrawnAsTheyAre) {
    GlyphTable table = SmallTable();
    table.layout = FindLayout("ssd1327");  // four bits a dot, the left one in the high nibble
    table.glyphs.resize(1);
    // Four bits a dot make 4 bytes a row and 8 for the glyph, which is why the table is cut to one
    // glyph. The upper row holds levels 0, 15, 3, 7, 9, 11, 14, 15 and the lower one four of 15,
    // then 0, 0, 8, 0.
    table.bytes = {0x0F, 0x37, 0x9B, 0xEF, 0xFF, 0xFF, 0x00, 0x80};
    TableStyle style = SmallStyle();
    style.preview = true;
    const std::string c = WriteTable("c", table, style);
    EXPECT_NE(c.find("    /* .#-+*%## */\n    /* ####..+. */\n"), std::string::npos) << c;
    EXPECT_NE(WriteTable("hex", table, style).find("; .#-+*%##\n; ####..+.\n"), std::string::npos);
    // Each dot is two characters wide here, and the shades divide the levels differently from the
    // ramp: 7 and 8 are both + in comments but ▒ and ▓ here, while 9 and 11 are * and % there but
    // both ▓ here.
    EXPECT_EQ(WriteTable("none", table, style),
              "0: 温 0xcec2\n"
              "┌────────────────┐\n"
              "│  ██░░▒▒▓▓▓▓████│\n"
              "│████████    ▓▓  │\n"
              "└────────────────┘\n");
    // In GBK the drawing falls back to the ASCII ramp, one character a dot and without the frame.
    style.encoding = TextEncoding::Gbk;
    EXPECT_EQ(WriteTable("none", table, style), "0: \xce\xc2 0xcec2\n.#-+*%##\n####..+.\n");
}

TEST(TableWriterTest, StorageCanBeNothing) {
    TableStyle style = SmallStyle();
    style.storage = "";
    const std::string c = WriteTable("c", SmallTable(), style);
    // The line break in the search text shows that the declaration starts its line, with no space
    // left over from the empty storage word.
    EXPECT_NE(c.find("\nunsigned char menu[2][2] = {"), std::string::npos);
}

// The name becomes part of identifiers such as menu_codes, so it has to be ASCII, must not start
// with a digit, and is refused when it is a keyword even if well formed, like _Bool.
TEST(TableNameTest, OnlyCIdentifiersThatAreNoKeywords) {
    for (const char* name : {"font", "_x", "menu_16x16", "F0"}) EXPECT_TRUE(IsTableName(name));
    for (const char* name : {"", "1x", "a-b", "int", "const", "_Bool", "a b", "汉"}) {
        EXPECT_FALSE(IsTableName(name)) << name;
    }
}

}  // namespace
}  // namespace drelvo

namespace drelvo {
namespace {

// A table of thousands of glyphs is handed on in pieces that together are the whole table.
TEST(TableWriterTest, LargeTablesArriveInPieces) {
    GlyphTable table;
    table.cell = kHzk16Cell;
    table.layout = FindLayout("ks0108");
    table.characters = TextCharacters("汉", TextEncoding::Utf8);
    for (int n = 0; n < 3000; ++n) table.glyphs.push_back({0, {0xBABA, false}});
    table.bytes.assign(3000 * 32, 0xA5);
    // An LVGL font keeps each character once: these 3,000 glyphs of one are one glyph there.
    for (const Writer& writer : Writers()) {
        // Only text writers that print the bytes and can write a glyph alone are held to this, as
        // the count below relies on one literal for each byte.
        if (!writer.text || !writer.bytes || !writer.glyphAlone) continue;
        std::vector<std::size_t> pieces;
        std::string text;
        writer.writeTable(table, {}, [&](std::string_view piece) {
            pieces.push_back(piece.size());
            text += piece;
        });
        EXPECT_GT(pieces.size(), 2u) << writer.name;
        // The literals alone take 4 * 96,000 = 384,000 characters, so a writer that built the
        // whole table before handing it on would go far past this limit.
        EXPECT_LT(*std::ranges::max_element(pieces), 70000u) << writer.name;
        // Any writer other than c is expected to use the 0A5h form; one with another notation
        // needs its own case here. The code 0xBABA contains neither literal, so comments and index
        // add nothing to the count.
        const std::string row = writer.name == "c" ? "0xa5" : "0A5h";
        std::size_t bytes = 0;
        for (std::size_t at = text.find(row); at != std::string::npos;
             at = text.find(row, at + 1)) {
            ++bytes;
        }
        EXPECT_EQ(bytes, 3000u * 32) << writer.name;
    }
}

}  // namespace
}  // namespace drelvo

namespace drelvo {
namespace {

TEST(BinWriterTest, GivesTheBytesAlone) {
    const Writer& bin = *FindWriter("bin");
    EXPECT_FALSE(bin.text);
    EXPECT_EQ(bin.writeArt, nullptr);
    const std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x0A};
    // The comment is left out of raw output. The explicit length is needed because the first byte
    // is zero and would end a C string, and the 0x0A must come through as one byte with no CR
    // added.
    EXPECT_EQ(bin.write("\xba\xba", bytes), std::string("\x00\xff\x0a", 3));
    GlyphTable table;
    table.cell = {8, 2};
    table.layout = FindLayout("dias");
    table.characters = TextCharacters("AB", TextEncoding::Utf8);
    table.glyphs = {{0, {'A', false}}, {1, {'B', false}}};
    table.bytes = {0x01, 0x02, 0x03, 0x04};
    std::string raw;
    bin.writeTable(table, {}, [&](std::string_view piece) { raw += piece; });
    // None of these bytes is zero, so a plain literal can be compared; the result has no header,
    // codes or separators between the glyphs.
    EXPECT_EQ(raw, "\x01\x02\x03\x04");
}

}  // namespace
}  // namespace drelvo
