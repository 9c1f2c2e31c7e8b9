/*
 * Pins down, byte for byte, the text FormatMatrix makes from an input string and a 32-byte glyph,
 * as a C array or as DB lines. Whole outputs are compared once for a counting glyph. The
 * parameterized tests then vary one thing at a time, the first glyph byte or the input text, and
 * look only at the part of the output it affects. The last test covers format values that name
 * neither form.
 */
#include "dot_matrix_format.h"

#include <gtest/gtest.h>


#include "support/glyph_fixtures.h"

namespace drelvo {
namespace {

using testing::CountingGlyph;

const std::string kHan = "\xba\xba";

TEST(FormatMatrixTest, CArrayOfTheCountingGlyph) {
    const std::string text = FormatMatrix(kHan, CountingGlyph(), FormatC);
    EXPECT_EQ(text,
              "/*\xba\xba*/unsigned char X[32]={"
              "\r\n0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,"
              "\r\n0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f,"
              "\r\n0x10,0x11,0x12,0x13,0x14,0x15,0x16,0x17,"
              "\r\n0x18,0x19,0x1a,0x1b,0x1c,0x1d,0x1e,0x1f};");
    // The comment and declaration take 27 characters, four rows of a line break and eight
    // five-character values take 168, and "};" replacing the last comma adds one.
    EXPECT_EQ(text.size(), 196u);
}

TEST(FormatMatrixTest, DbLinesOfTheCountingGlyph) {
    const std::string text = FormatMatrix(kHan, CountingGlyph(), FormatHex);
    EXPECT_EQ(text,
              "/*\xba\xba*/\n"
              "\r\nDB\t000,001,002,003,004,005,006,007,"
              "\r\nDB\t008,009,00a,00b,00c,00d,00e,00f,"
              "\r\nDB\t010,011,012,013,014,015,016,017,"
              "\r\nDB\t018,019,01a,01b,01c,01d,01e,01f,");
    // A 7-character header and four rows of 37: line break, DB, tab and eight four-character
    // values, the last comma kept.
    EXPECT_EQ(text.size(), 155u);
}

struct ByteCase {
    std::uint8_t byte;
    const char* c;
    const char* hex;
};

class ByteDigitsTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(ByteDigitsTest, AlwaysTwoLowerCaseDigits) {
    GlyphBytes glyph{};
    glyph[0] = GetParam().byte;
    // With empty input the C header is 25 characters and the line break two, so the first value
    // starts at 27. In the DB form, 5 for the header, 2 for the break and 3 for DB and its tab
    // give 10.
    EXPECT_EQ(FormatMatrix("", glyph, FormatC).substr(27, 4), GetParam().c);
    EXPECT_EQ(FormatMatrix("", glyph, FormatHex).substr(10, 3), GetParam().hex);
}

// Values below 0x10 need a padding zero, and those from 0x80 up would print wrongly if widened as
// signed.
INSTANTIATE_TEST_SUITE_P(Bytes, ByteDigitsTest,
                         ::testing::Values(ByteCase{0x00, "0x00", "000"},
                                           ByteCase{0x05, "0x05", "005"},
                                           ByteCase{0x0A, "0x0a", "00a"},
                                           ByteCase{0x10, "0x10", "010"},
                                           ByteCase{0x7F, "0x7f", "07f"},
                                           ByteCase{0x80, "0x80", "080"},
                                           ByteCase{0xA5, "0xa5", "0a5"},
                                           ByteCase{0xFF, "0xff", "0ff"}));

struct InputCase {
    const char* name;
    std::string input;
    const char* cHeader;
    const char* hexHeader;
};

class InputTextTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputTextTest, IsCopiedIntoTheCommentByteForByte) {
    const InputCase& c = GetParam();
    const std::string cText = FormatMatrix(c.input, GlyphBytes{}, FormatC);
    const std::string hexText = FormatMatrix(c.input, GlyphBytes{}, FormatHex);
    // The first carriage return opens the first row, so cutting there leaves the header alone; an
    // input holding one would be cut too early.
    EXPECT_EQ(cText.substr(0, cText.find('\r')), c.cHeader);
    EXPECT_EQ(hexText.substr(0, hexText.find('\r')), c.hexHeader);
    // Everything but the input has a fixed length, 194 here and 153 for DB lines, so nothing in
    // the input may be expanded or dropped.
    EXPECT_EQ(cText.size(), c.input.size() + 194);
    EXPECT_EQ(hexText.size(), c.input.size() + 153);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputTextTest,
    ::testing::Values(
        InputCase{"TwoCharacters", "\xba\xba\xd7\xd6", "/*\xba\xba\xd7\xd6*/unsigned char X[32]={",
                  "/*\xba\xba\xd7\xd6*/\n"},
        InputCase{"Space", " ", "/* */unsigned char X[32]={", "/* */\n"},
        InputCase{"Empty", "", "/**/unsigned char X[32]={", "/**/\n"},
        InputCase{"CommentEndIsNotEscaped", "a*/b", "/*a*/b*/unsigned char X[32]={",
                  "/*a*/b*/\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatMatrixTest, ValueThatNamesNoFormatGivesNothing) {
    // Not even the comment with the input is written.
    for (const int format : {-1, 2}) EXPECT_EQ(FormatMatrix(kHan, CountingGlyph(), format), "");
}

}  // namespace
}  // namespace drelvo
